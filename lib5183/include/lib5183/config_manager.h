// The channel to the configuration manager: its frames, the change events, and the requests that it answers.
//
// All threads of a process share one connection, made on first use and again after a failure.
#pragma once

#include "lib5183/api.h"

/// The manager's stream socket.
#define CFGMGR_SOCKET_PATH "/var/cfgmgr.sd"

/// CfgMgrMsg::type and CfgMgrReply::type.
typedef enum CfgMgrMsgType {
    CFGMGR_CONFIG_CHANGED = 1,   ///< `change`; not answered
    CFGMGR_NETWORK_CHANGED = 2,  ///< `change`; not answered
    CFGMGR_EXPORT = 3,           ///< `transfer`
    CFGMGR_IMPORT = 4,           ///< `transfer`
    CFGMGR_RESET = 5,            ///< `resetKind`
    CFGMGR_RESULT = 7,           ///< the answer
    CFGMGR_XML_EXPORT = 8,       ///< `transfer`, the path second
    CFGMGR_XML_IMPORT = 9,       ///< `transfer`, the path second
} CfgMgrMsgType;

/// What a reset restores.
typedef enum CfgResetKind { CFG_RESET_FACTORY = 0, CFG_RESET_NETWORK = 1, CFG_RESET_USER = 2 } CfgResetKind;

/// What changed: the first word of a change message, and of every configuration event of the event manager.
typedef enum ConfigEventId {
    CFG_EVENT_OTHER_NETWORK_PROFILE = 0,  ///< a network profile that is not the selected one
    CFG_EVENT_WLAN_PROFILE = 2,
    CFG_EVENT_NETWORK_PROFILE = 3,
    CFG_EVENT_TMLX = 4,
    CFG_EVENT_MISC = 5,
    CFG_EVENT_SYSLOG = 7,
    CFG_EVENT_UI = 8,
    CFG_EVENT_URL = 9,
    CFG_EVENT_SECURITY = 10,
    CFG_EVENT_NETWORK_SETTINGS = 11,
    CFG_EVENT_RESET_NETWORK = 12,
    CFG_EVENT_USB = 13,
    CFG_EVENT_TFTP_STATUS = 14,
    CFG_EVENT_SELECTED_PROFILE = 15,
    CFG_EVENT_CALL_FLAGS = 19,
    CFG_EVENT_RTP_STREAMS = 20,
    CFG_EVENT_DSP_CHANNELS = 21,
    CFG_EVENT_UI_ACTIVE = 22,
    CFG_EVENT_TOS_VALUE = 23,
    CFG_EVENT_DSP_ACTIVE = 24,
    CFG_EVENT_GLOBAL_MODE = 25,
    CFG_EVENT_POWER_SAVE_BLOCKERS = 26,
    CFG_EVENT_GLOBAL_WLAN = 27,
    CFG_EVENT_DTIM_PERIOD = 28,
    CFG_EVENT_AP_NAME = 29,
    CFG_EVENT_PRESERVE_SYSLOG = 30,
    CFG_EVENT_SIGNAL_STRENGTH = 31,
    CFG_EVENT_TSPEC = 32,
    CFG_EVENT_CONFIG_DECRYPT = 33,
    CFG_EVENT_WLAN_ACTIVE_TIME = 34,
    CFG_EVENT_TRY_ROAMING = 36,
} ConfigEventId;

/// Says which section changed.
typedef struct CfgChange {
    int32_t event;       ///< ConfigEventId
    int32_t hasProfile;  ///< 1 when `profile` is an index
    int32_t profile;
    int32_t reserved;
} CfgChange;

/// The two texts of an export or import.
typedef struct CfgTransfer {
    char first[128];
    char second[128];
} CfgTransfer;

/// One frame to the manager. Only the two header words and `length` bytes of the payload are sent.
typedef struct CfgMgrMsg {
    int32_t type;  ///< CfgMgrMsgType
    int32_t length;
    union {
        CfgTransfer transfer;
        CfgChange change;
        int32_t resetKind;  ///< CfgResetKind
    } payload;
} CfgMgrMsg;
static_assert(sizeof(CfgMgrMsg) == 264 && offsetof(CfgMgrMsg, payload) == 8 && sizeof(CfgChange) == 16, "wire layout");

/// The manager's answer.
typedef struct CfgMgrReply {
    int32_t type;  ///< CFGMGR_RESULT; any other type counts as success
    int32_t reserved;
    int32_t result;  ///< 0 success; -1 failure, after which the client connects anew; else a code of the manager
} CfgMgrReply;
static_assert(sizeof(CfgMgrReply) == 12, "wire layout");

LIB5183_BEGIN_DECLS

/// Each has the manager restore defaults, and waits: 1 when it did, else 0.
int setFactoryDefaults(void);
int setNetworkConfigDefaults(void);
int setUserConfigDefaults(void);

/// Each has the manager move the configuration, and waits: 1 when it did, else 0. Texts are cut to 127 characters.
int exportPhoneConfig(const char* second, const char* first);
int importPhoneConfig(const char* second, const char* first);
int exportXMLPhoneConfig(const char* path);
int importXMLPhoneConfig(const char* path);

/// Asks the network processes to start afresh. Returns what sendEventToEvMgr returns.
int sendResetNetwork(void);
/// Asks the network processes to check the link. Returns what sendEventToEvMgr returns.
int checkNetworkStatus(void);

LIB5183_END_DECLS
