// The shared-block store: System V shared memory with one semaphore for each block, through which the telephone's
// processes share their live state.
//
// A block is named by five values: its memory key, its size, its semaphore key, the number of semaphores in that set
// and the index of its own. The semaphore is not recursive: whoever holds a block's pointer calls no other accessor of
// that block. The kernel gives back the semaphore of a process that dies. Diagnostics go to standard output.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// The blocks with fixed keys. Each uses its key for memory and semaphore alike, and a set of one semaphore.
enum { GGUIVAR_KEY = 1, GTMLXVAR_KEY = 2, GAUDIOVAR_KEY = 3, GUTILVAR_KEY = 4, GNETUTILVAR_KEY = 5 };

/// Their sizes in bytes.
enum {
    GGUIVAR_SIZE = 234860,
    GTMLXVAR_SIZE = 22608,
    GAUDIOVAR_SIZE = 2056,
    GAUDIOVAR_SIZE_SECOND_BUILD = 2032,
    GUTILVAR_SIZE = 84,
    GNETUTILVAR_SIZE = 28,
};

/// Field types. Fields may lie at any offset; any other type is a string too.
enum { FIELD_BYTE = 1, FIELD_SHORT = 2, FIELD_INT = 3, FIELD_STRING = 4 };

/// Creates a zeroed block. Returns 1, or 0 when it exists already or cannot be made.
int init_shstruct(int shmKey, int size, int semKey, int semCount, int semIndex);

/// Removes a block once its holder has finished. Always returns 1.
int rm_shstruct(int shmKey, int size, int semKey, int semCount, int semIndex);

/// Copy one field out of or into a block. Return 0, or -1 when the block is missing or the field would pass its end.
int getStructVal(int shmKey, int size, int semKey, int semCount, int semIndex, int type, int offset, void* out);
int setStructVal(int shmKey, int size, int semKey, int semCount, int semIndex, int type, int offset, const void* value);

/// Takes a whole block until releaseStructPointer. Returns 0 or -1.
int getStructPointer(int shmKey, int size, int semKey, int semCount, int semIndex, void** address, int* semId);

/// Gives back a block that was taken. Returns 0 or -1.
int releaseStructPointer(int semIndex, void* address, const int* semId);

/// Wait on and signal one semaphore of a set. Return 0 or -1.
int sem_p(int semId, int index);
int sem_v(int semId, int index);

/// Do nothing and return their argument.
int feRead(int value);
int feWrite(int value);

/// The GUI block, which gui creates: the store's operations with the block's five values filled in.
int getGGuiVarPoint(void** address, int* semId);
int releaseGGuiVarPoint(void* address, const int* semId);
int getGGuiVarVal(int type, int offset, void* out);
int setGGuiVarVal(int type, int offset, const void* value);

/// The utility block.
typedef struct GUtilVar {
    int32_t state;
    uint8_t spare[6];
    uint8_t marker;
    char imageName[12];  ///< the firmware image's file name
    uint8_t rest[61];
} GUtilVar;
static_assert(sizeof(GUtilVar) == GUTILVAR_SIZE && offsetof(GUtilVar, marker) == 10 &&
                  offsetof(GUtilVar, imageName) == 11,
              "utility block");

/// Creates the utility block and writes its first values. Returns 0 when it existed; they are written all the same.
int initGUtilVarStruct(void);
int rmGUtilVarStruct(void);
int getGUtilVarPoint(void** address, int* semId);
int releaseGUtilVarPoint(void* address, const int* semId);
int getGUtilVarVal(int type, int offset, void* out);
int setGUtilVarVal(int type, int offset, const void* value);
/// Writes as many low bytes of a number as the type has.
int setGUtilVarIntVal(int type, int offset, int value);

/// The network-utility block, which has no fields of ours. These fail until some process creates it.
int getGNetutilVarPoint(void** address, int* semId);
int releaseGNetutilVarPoint(void* address, const int* semId);
int getGNetutilVarVal(int type, int offset, void* out);
int setGNetutilVarVal(int type, int offset, const void* value);
int setGNetutilVarIntVal(int type, int offset, int value);

LIB5183_END_DECLS
