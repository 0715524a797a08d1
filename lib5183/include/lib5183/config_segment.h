// The configuration segment as a whole: its keys, its locks and where each record lies.
//
// The configuration manager creates and fills it. Clients need none of this; they use config.h.
#pragma once

#include "lib5183/config_records.h"

/// The segment's key is ftok(CFG_KEY_PATH, CFG_SEGMENT_KEY_ID), its semaphore set's ftok(CFG_KEY_PATH,
/// CFG_LOCKS_KEY_ID).
#define CFG_KEY_PATH "/tmp"
enum { CFG_SEGMENT_KEY_ID = 'y', CFG_LOCKS_KEY_ID = 'x' };

/// Semaphore n of the set guards section n, and is 1 while it is free. Numbers 5 and 10 guard nothing of ours.
typedef enum CfgSection {
    CFG_SECTION_WLAN_PROFILE = 0,
    CFG_SECTION_GLOBAL_WLAN = 1,
    CFG_SECTION_NETWORK_PROFILE = 2,
    CFG_SECTION_TMLX = 3,
    CFG_SECTION_MISC = 4,
    CFG_SECTION_SYSLOG = 6,
    CFG_SECTION_UI = 7,
    CFG_SECTION_URL = 8,
    CFG_SECTION_SECURITY = 9,
    CFG_SECTION_STATUS = 11,
    CFG_SECTION_USB = 12,
    CFG_SECTION_GLOBAL_MODE = 13,
    CFG_SECTION_COUNT = 14,
} CfgSection;

/// The whole configuration.
typedef struct CfgSegment {
    uint8_t reserved1[4];
    MiscSettings misc;
    WlanProfile wlanProfiles[CFG_PROFILE_COUNT];
    GlobalWlanConfig globalWlan;
    NetworkProfile networkProfiles[CFG_PROFILE_COUNT];
    USBSettings usb;
    GlobalModeSettings globalMode;
    uint8_t reserved2[820];
    SyslogSettings syslog;
    TMLXSettings tmlx;
    UISettings ui;
    URLSettings urls;
    SecuritySettings security;
    MfgInfo mfgInfo;
    MfgVar mfgVar;
    StatusInfo status;
    uint8_t reserved3[4];
} CfgSegment;
static_assert(sizeof(CfgSegment) == 8812 && offsetof(CfgSegment, wlanProfiles) == 112 &&
                  offsetof(CfgSegment, networkProfiles) == 2984 && offsetof(CfgSegment, globalMode) == 3624 &&
                  offsetof(CfgSegment, syslog) == 4712 && offsetof(CfgSegment, urls) == 6132 &&
                  offsetof(CfgSegment, mfgInfo) == 8348 && offsetof(CfgSegment, status) == 8556,
              "shared layout");

LIB5183_BEGIN_DECLS

/// Take and give back the semaphore of a CfgSection. Each returns 1, or 0 after a log line. The lock is not recursive:
/// its holder calls no getter or setter of that section.
int getCfgToken(int section);
int releaseCfgToken(int section);
/// The same, with one more log line on failure.
int cfg_lock(int section);
int cfg_unlock(int section);

/// Stores a record as the setter of its CfgSection does. The profiles and the status have no such setter; for them, and
/// for any other number, a line is logged, nothing changes and the result is 1.
int setCfgData(const void* record, int section);

LIB5183_END_DECLS
