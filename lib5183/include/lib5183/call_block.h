// GTMLXVar, the shared block in which the call-signalling process keeps the state of calls, lines and servers.
//
// Unless it says otherwise, a function returns 0, or -1 when the block does not exist.
#pragma once

#include "lib5183/api.h"
#include "lib5183/call_lists.h"

LIB5183_BEGIN_DECLS

/// The call states that the user interface tells apart.
typedef enum CallState {
    CALL_STATE_UNKNOWN = -1,  ///< the block cannot be read
    CALL_STATE_OFF_HOOK = 1,
    CALL_STATE_IDLE = 2,
    CALL_STATE_RING_OUT = 3,
    CALL_STATE_RINGING = 4,
    CALL_STATE_CONNECTED = 5,
    CALL_STATE_PROCEEDING = 12
} CallState;

enum {
    CALL_TEMPLATE_SIZE = 17,
    CALL_LINE_COUNT = 6,
    CALL_LINE_NUMBER_SIZE = 24,
    CALL_LINE_LABEL_SIZE = 40,
    CALL_SERVER_NAME_SIZE = 128
};

/// The index of a server in GTMLXVar's tables.
typedef enum CallServer {
    CALL_SERVER_PRIMARY,
    CALL_SERVER_STANDBY,
    CALL_SERVER_FALLBACK,
    CALL_SERVER_COUNT
} CallServer;

/// Line numbers, the label and server names have no terminator when they fill their fields.
typedef struct GTMLXVar {
    int32_t callState;
    char dateTemplate[CALL_TEMPLATE_SIZE];
    char timeTemplate[CALL_TEMPLATE_SIZE];
    uint8_t spare1[2];
    CallList lists[CALL_LIST_COUNT];
    int32_t registered;
    char primaryNumber[CALL_LINE_NUMBER_SIZE];
    char primaryLabel[CALL_LINE_LABEL_SIZE];
    int32_t basicView;
    uint32_t serverAddresses[CALL_SERVER_COUNT];  ///< in host order
    uint16_t serverPorts[CALL_SERVER_COUNT];
    char serverNames[CALL_SERVER_COUNT][CALL_SERVER_NAME_SIZE];
    uint8_t spare2[2];
    int32_t messageWaiting;
    int32_t forwardAll;
    char lineNumbers[CALL_LINE_COUNT][CALL_LINE_NUMBER_SIZE];
    int32_t unicode;
} GTMLXVar;
static_assert(sizeof(GTMLXVar) == 22608 && offsetof(GTMLXVar, lists) == 40 && offsetof(GTMLXVar, registered) == 21976 &&
                  offsetof(GTMLXVar, basicView) == 22044 && offsetof(GTMLXVar, serverPorts) == 22060 &&
                  offsetof(GTMLXVar, serverNames) == 22066 && offsetof(GTMLXVar, messageWaiting) == 22452 &&
                  offsetof(GTMLXVar, lineNumbers) == 22460,
              "GTMLXVar layout");

/// Creates the block in place of any stale one and loads the call lists. Returns 1 or 0.
int initGTMLXVarStruct(void);

/// Removes the block. Returns 1.
int rmGTMLXVarStruct(void);

/// Take and give back the whole block, as shared_block.h describes it.
int getGTMLXVarPointer(void** address, int* semId);
int releaseGTMLXVarPointer(void* address, const int* semId);

/// The CallState.
int getCurrentCallState(void);
int setCurrentCallState(int state);

/// Whether the telephone is registered with a call-control server; 0 when the block cannot be read.
int SIG3_getRegisterOk(void);
int SIG3_setRegisterOk(int registered);

/// Whether call signalling shows one of its own views on the idle screen; 0 when the block cannot be read.
int getBasicView(void);
int setBasicView(int shown);

/// Whether a voice message waits; -1 when the block cannot be read.
int getMessageWaiting(void);
int setMessageWaiting(int waiting);

/// Whether all calls are forwarded; 0 when the block cannot be read.
int getCFwdAll(void);
int setCFwdAll(int forwarded);

/// Whether the call-control server speaks Unicode; -1 when the block cannot be read.
int getUnicodeQX(void);
int setUnicodeQX(int unicode);

/// The number (CALL_LINE_NUMBER_SIZE bytes) and label (CALL_LINE_LABEL_SIZE bytes) of the primary line. A value that
/// fills its buffer is not terminated.
int getPrimaryLineNumber(char* number, char* label);
int setPrimaryLineNumber(const char* number, const char* label);

/// The number of line 0 to 5 (CALL_LINE_NUMBER_SIZE bytes, not terminated when full); -1 for any other line.
int getMultiLineNumber(int line, char* number);
int setMultiLineNumber(int line, const char* number);

/// Empties the numbers of all six lines.
int cleanAllLineNumber(void);

/// Store the primary server, the standby server and the fallback router. A null name is an empty one.
int SIG3GUI_setPrimaryKRV(const char* name, uint32_t address, uint16_t port);
int SIG3GUI_setStandbyKRV(const char* name, uint32_t address, uint16_t port);
int SIG3GUI_setWMBT(const char* name, uint32_t address, uint16_t port);

/// Fill the outputs that are not null (`name`: CALL_SERVER_NAME_SIZE bytes, not terminated when full). They return 1
/// when the server has both an address and a port, else 0.
int SIG3GUI_getPrimaryKRV(char* name, uint32_t* address, uint16_t* port);
int SIG3GUI_getStandbyKRV(char* name, uint32_t* address, uint16_t* port);
int SIG3GUI_getWMBT(char* name, uint32_t* address, uint16_t* port);

/// Copy the template that dates or times are shown with (CALL_TEMPLATE_SIZE bytes). They return 1, or 0 on failure.
int SIG3GUI_getDateTemplate(char* out);
int SIG3GUI_getTimeTemplate(char* out);

/// Store the first 16 characters of a template; null is ignored.
int SIG3GUI_setDateTemplate(const char* text);
int SIG3GUI_setTimeTemplate(const char* text);

LIB5183_END_DECLS
