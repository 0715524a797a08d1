// The client of the init process, which restarts, resets, upgrades and shuts down the telephone.
//
// The senders return 0, an errno when the queue cannot be reached, or an InitError.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// The System V queue has the key of this file and project.
#define INIT_QUEUE_PATH "/tmp/initmsgq"
enum { INIT_QUEUE_PROJECT = 0 };

/// An urgent message is followed by SIGUSR1, so that init looks at its queue at once.
typedef enum InitMessageType { INIT_MSG_URGENT = 254, INIT_MSG_NORMAL = 255 } InitMessageType;

typedef enum InitEvent {
    INIT_EVENT_POWER_ON_KEY = 8,
    INIT_EVENT_NETWORK_UP = 16,     ///< data: InitNetworkData
    INIT_EVENT_RESTART = 32,        ///< data: the sender's process id; a shutdown when the power-off cookie is set
    INIT_EVENT_NETWORK_DOWN = 128,  ///< data: InitNetworkData
    INIT_EVENT_POWER_DOWN_KEY = 256,
    INIT_EVENT_RESET = 512,     ///< data: the sender's process id
    INIT_EVENT_UPGRADE = 1024,  ///< data: the sender's process id
    INIT_EVENT_CHARGING = 2048  ///< data: the state
} InitEvent;

typedef enum InitError { INIT_ERR_TOO_LONG = -1, INIT_ERR_NO_DATA = -2, INIT_ERR_UPGRADE = -4 } InitError;

enum { INIT_DATA_SIZE = 32, INIT_TEXT_SIZE = 40, INIT_NETWORK_UP = 1 };

/// The value of the boot loader's "bl_action" cookie that keeps the telephone off.
enum { INIT_ACTION_POWER_OFF = 2 };

/// One message: its type and INIT_TEXT_SIZE bytes.
typedef struct InitCmd {
    long mtype;
    int32_t event;
    int32_t length;
    uint8_t data[INIT_DATA_SIZE];
} InitCmd;
static_assert(sizeof(InitCmd) == sizeof(long) + INIT_TEXT_SIZE, "InitCmd layout");

typedef struct InitNetworkData {
    char interfaceName[12];  ///< at most 10 characters
    int32_t pid;
} InitNetworkData;
static_assert(sizeof(InitNetworkData) == 16, "InitNetworkData layout");

/// Opens the queue, once for the process. Returns 0 or an errno.
int init_clnt(void);

/// Sends one command with `length` bytes of data.
int sendInitCmd(long mtype, int event, int length, const void* data);

/// Sees every message before it is sent, and does nothing; a place for a breakpoint.
void dump_init_message(const InitCmd* message);

/// Logs a formatted line of up to 1,023 characters at a syslog priority.
void Trace(int level, const char* format, ...) LIB5183_PRINTF(2, 3);

/// Report that the power key switched the telephone on, or off.
int SendPowerOnKeyEventToInit(void);
int SendPowerDownKeyEventToInit(void);

/// Reports that an interface is up (INIT_NETWORK_UP) or down.
int SendNetworkEventToInit(const char* interfaceName, int state);

/// Reports the charger's state; 0 means removed.
int SendBatteryChargingUpdateEventToInit(int state);

/// Ask for a restart, a shutdown, a reset or an upgrade. Any failure of the last gives INIT_ERR_UPGRADE.
int SendRestartEventToInit(void);
int SendShutdownEventToInit(void);
int SendResetEventToInit(void);
int SendUpgradeEventToInit(void);

/// Tells the boot loader to stay off at the next restart. Returns 0 or -1.
int SetPowerOffCookie(void);

LIB5183_END_DECLS
