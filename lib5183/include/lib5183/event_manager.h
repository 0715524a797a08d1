// The client of the event manager, the process that hands hardware and system events to whoever subscribes.
//
// A process has one connection, one receiver thread and one callback.
#pragma once

#include "lib5183/api.h"
#include "lib5183/fifo.h"

LIB5183_BEGIN_DECLS

/// The stream socket on which subscribers receive EvqMsg frames.
#define EVMGR_SOCKET_PATH "/var/tmp/evmgrsoc"

/// The named pipe to which events are posted: the poster's words, then a flag word.
#define EVMGR_QUEUE_PATH "/var/tmp/evmgrque"

/// A client may send these characters, bare, on the socket. The answer is a frame of class EVMGR_CLASS_CONFIG and
/// EVMGR_ACK_WORDS words that begins with EVMGR_REGISTER_ACK.
#define EVMGR_REGISTER "EVMGR_REG"
#define EVMGR_REGISTER_ACK "EVMGR_REG_ACK"
enum { EVMGR_ACK_WORDS = 4 };

/// The type of an event frame. A hardware event carries {state, 1 when it only reports the state at subscription}.
typedef enum EvmgrClass {
    EVMGR_CLASS_AC_ADAPTER = 1,
    EVMGR_CLASS_BATTERY = 2,
    EVMGR_CLASS_CHARGING = 4,
    EVMGR_CLASS_USB = 8,
    EVMGR_CLASS_DOCK = 16,
    EVMGR_CLASS_HEADSET = 32,
    EVMGR_CLASS_CONFIG = 64,  ///< the first word says what changed
    EVMGR_CLASS_WLAN_REQUEST = 128,
    EVMGR_CLASS_NETWORK = 256,
    EVMGR_CLASS_ALL = 0x1FF
} EvmgrClass;

/// The states in hardware events.
enum { EVMGR_AC_DISCONNECTED = 0, EVMGR_AC_CONNECTED = 1 };
enum { EVMGR_USB_CONNECTED = 2, EVMGR_USB_DISCONNECTED = 3 };
enum { EVMGR_DOCK_ATTACHED = 0, EVMGR_DOCK_DETACHED = 1 };
enum { EVMGR_HEADSET_REMOVED = 0, EVMGR_HEADSET_PLUGGED = 1 };
enum {
    EVMGR_CHARGING_STARTED = 0,
    EVMGR_CHARGING_FIRST_FAILURE = 1,
    EVMGR_CHARGING_LAST_FAILURE = 3,
    EVMGR_CHARGING_COMPLETE = 5
};

typedef enum EvmgrError {
    EVMGR_ERR_CONNECT = -1,
    EVMGR_ERR_RECEIVE = -2,
    EVMGR_ERR_CLASS = -3,
    EVMGR_ERR_THREAD = -4,
    EVMGR_ERR_CLOSE = -5,
    EVMGR_ERR_CANCEL = -6
} EvmgrError;

/// Runs on the receiver thread, and must not keep the frame.
typedef int (*EvmgrCallback)(EvqMsg* event);

/// Adds classes to the subscription. The first call connects, and its callback receives every class subscribed later.
/// Returns 0 or an EvmgrError.
int subscribeToEventManager(int classes, EvmgrCallback callback);

/// The same, but a new connection counts only once the event manager has acknowledged it.
int subscribeToEventManagerWithAck(int classes, EvmgrCallback callback);

/// Removes classes; with the last one go the connection and the receiver thread. Returns 0 or an EvmgrError.
int unsubscribeFromEventManager(int classes);

/// Posts `count` words and a flag (0 or 1). Returns the result of fifoNameSend, or EVMGR_ERR_CLASS.
int sendEventToEvMgr(int eventClass, int count, const void* words, int flag);

/// Connects the process's socket. Returns 0 or EVMGR_ERR_CONNECT.
int connectsock(void);

/// Connects and registers, in up to 11 attempts. Returns 0 or EVMGR_ERR_CONNECT.
int connectsockwack(void);

/// Waits for one frame on the socket. Returns 0 or EVMGR_ERR_RECEIVE; the caller frees `*frame` in either case.
int msgRecv(EvqMsg** frame);

/// The receiver thread: hands each subscribed event to the callback until the connection ends.
void msgHandler(EvmgrCallback callback);

LIB5183_END_DECLS
