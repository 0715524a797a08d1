// The change notices that the library's own setters send to the configuration manager. Neither waits for an answer.
#pragma once

#include "lib5183/config_manager.h"

/// Says what changed.
void send_event_cfgmgr(CfgMgrMsgType type, ConfigEventId event);

/// Says what changed, and in which profile.
void send_event_cfgmgr2(CfgMgrMsgType type, ConfigEventId event, int profile);
