#include "lib5183/syslog_level.h"

#include "lib5183/config.h"
#include "lib5183/config_manager.h"
#include "lib5183/event_manager.h"
#include "platform/platform.h"

#include <atomic>
#include <syslog.h>

namespace {

std::atomic<int> thisSyslogModule = 0;

}  // namespace

int syslog_init(int module)
{
    if (module < 0 || module >= CFG_SYSLOG_MODULE_COUNT)
        return -1;
    thisSyslogModule = module;
    setTraceLevel();
    return subscribeToEventManager(EVMGR_CLASS_CONFIG, handleSyslogChangeEvent);
}

void setTraceLevel(void)
{
    SyslogSettings settings;
    if (!getSyslogSettings(&settings))
        return;
    const int level = settings.moduleLevels[thisSyslogModule];
    plat_log(LOG_DEBUG, "Setting my trace level to %d\n", level);
    setlogmask(syslogMaskForLevel(level));
}

int handleSyslogChangeEvent(EvqMsg* event)
{
    if (event->type != EVMGR_CLASS_CONFIG)
        plat_log(LOG_ERR, "Unknown event received");
    else if (event->count > 0 && event->payload[0] == CFG_EVENT_SYSLOG)
        setTraceLevel();
    return 0;
}

int syslogMaskForLevel(int level)
{
    const auto priorities = static_cast<uint8_t>(static_cast<unsigned>(level) + 1);
    return priorities >= 32 ? -1 : static_cast<int>((1U << priorities) - 1);
}
