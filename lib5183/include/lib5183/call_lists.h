// The lists of missed, placed and received calls. They live in GTMLXVar and are backed by text files in /etc.
//
// Calls are indexed from the oldest. Unless it says otherwise, a function returns 1 when it did its work, and 0 for
// an unknown list, a missing argument, a missing call or a block that cannot be taken.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

typedef enum CallListId { CALL_LIST_MISSED = 0, CALL_LIST_PLACED = 1, CALL_LIST_RECEIVED = 2 } CallListId;

enum {
    CALL_LIST_COUNT = 3,
    CALL_LIST_SLOTS = 32,
    CALL_LIST_CAPACITY = CALL_LIST_SLOTS - 1,
    CALL_INDEX_NEWEST = 0x70000000,  ///< stands for the index of the newest call
    CALL_ITERATE_UNIQUE = 2          ///< a flag: leave out a call when a newer one has the same number
};

/// One party of a call.
typedef struct CallParty {
    char name[40];
    char number[33];
} CallParty;

/// One call. The first party is the one that gui shows and dials.
typedef struct CallLogEntry {
    CallParty parties[3];
    uint8_t month, day, hour, minute, spare;
    int32_t duration;
} CallLogEntry;
static_assert(sizeof(CallLogEntry) == 228 && offsetof(CallLogEntry, month) == 219 &&
                  offsetof(CallLogEntry, duration) == 224,
              "CallLogEntry layout");

/// A ring that holds `count` calls from the slot `oldest` on.
typedef struct CallList {
    int32_t versionMajor, versionMinor;  ///< of its file
    uint8_t next, oldest, count, capacity;
    uint8_t dirty;  ///< the list differs from its file
    uint8_t spare[3];
    CallLogEntry entries[CALL_LIST_SLOTS];
} CallList;
static_assert(sizeof(CallList) == 7312 && offsetof(CallList, dirty) == 12 && offsetof(CallList, entries) == 16,
              "CallList layout");

/// The name of each list's file.
extern const char SIG3GUI_FileName[CALL_LIST_COUNT][40];

/// Sees one call while the block is held, so it must not use GTMLXVar itself. Returning 0 ends the walk.
typedef int (*CallListVisitor)(void* context, int listId, const CallLogEntry* entry, int index);

/// Adds a call as the newest; a full list loses its oldest.
int SIG3GUI_addToCidList(int listId, const CallLogEntry* entry);

/// Overwrites the newest call.
int SIG3GUI_replaceLastInCidList(int listId, const CallLogEntry* entry);

/// Gives the entry's duration to the newest call with the same time and numbers. Always returns 0.
int SIG3GUI_updateDurationCidList(int listId, const CallLogEntry* entry);

/// Removes a call and, when `out` is not null, hands it over (zeros when there is none).
int SIG3GUI_removeFromCidList(int listId, CallLogEntry* out, int index);

/// Copies a call (zeros when there is none).
int SIG3GUI_getCidFromCidList(int listId, CallLogEntry* out, int index);

/// The number of calls in a list.
int SIG3GUI_getCountFromCidList(int listId);

/// Visits the calls from the newest to the oldest.
int SIG3GUI_iterateCidList(CallListVisitor visit, void* context, int listId, int flags);

/// Empties a list and its file; an empty list gives 0.
int SIG3GUI_clearCidList(int listId);

/// Saves every list that changed. Returns 0, or -1 when the block cannot be taken, a file cannot be written or another
/// writer keeps its turn too long; a list that is not saved stays marked as changed, for the next save.
int SIG3GUI_updateCidListToFlash(void);

LIB5183_END_DECLS
