#include "base/build_variant.h"
#include "lib5183/config.h"
#include "lib5183/config_files.h"
#include "lib5183/src/config_channel.h"
#include "lib5183/src/config_store.h"
#include "lib5183/src/config_validators.h"
#include "platform/platform.h"

#include <cstring>
#include <syslog.h>
#include <type_traits>

namespace {

enum class Stored { Failed, Unchanged, Changed };

/// Compares bytes and not values, because what other processes keep in the reserved parts counts too.
bool sameBytes(const void* a, const void* b, std::size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

/// Stores a record in the place that `locate(CfgSegment&)` gives. `title` names the section in the log.
template <auto Validate, typename Record, typename Locate>
Stored store(const Record& record, CfgSection section, [[maybe_unused]] const char* title, Locate locate)
{
    Stored result = Stored::Unchanged;
    const bool locked = withSection(section, [&](CfgSegment& segment) {
        Record* stored = locate(segment);
        if (sameBytes(stored, &record, sizeof record))
            return;
        if constexpr (!kSecondBuild) {
            if (!Validate(record))
                plat_log(LOG_ERR, "%s settings validation failed: %s\n", title, cfg_errs[cfg_errno]);
        }
        *stored = record;
        if constexpr (std::is_same_v<Record, SyslogSettings>)
            writeSyslogConfigToFlash(&record);
        result = Stored::Changed;
    });
    return locked ? result : Stored::Failed;
}

template <auto Validate, typename Record>
int setSection(const Record* record, Record CfgSegment::*member, CfgSection section, ConfigEventId event,
               const char* title)
{
    const Stored result =
        store<Validate>(*record, section, title, [&](CfgSegment& segment) { return &(segment.*member); });
    if (result == Stored::Changed)
        send_event_cfgmgr(CFGMGR_CONFIG_CHANGED, event);
    return result != Stored::Failed;
}

/// An index that is no profile's when none is selected.
unsigned selectedProfile()
{
    StatusInfo status;
    return getStatusInfo(&status) ? status.selectedProfile : CFG_NO_PROFILE;
}

}  // namespace

int setTMLXSettings(const TMLXSettings* settings)
{
    return setSection<validate_tmlx_settings>(settings, &CfgSegment::tmlx, CFG_SECTION_TMLX, CFG_EVENT_TMLX, "TMLX");
}

int setMiscSettings(const MiscSettings* settings)
{
    return setSection<validate_misc_settings>(settings, &CfgSegment::misc, CFG_SECTION_MISC, CFG_EVENT_MISC, "Misc");
}

int setSyslogSettings(const SyslogSettings* settings)
{
    return setSection<validate_syslog_settings>(settings, &CfgSegment::syslog, CFG_SECTION_SYSLOG, CFG_EVENT_SYSLOG,
                                                "Syslog");
}

int setUISettings(const UISettings* settings)
{
    return setSection<validate_ui_settings>(settings, &CfgSegment::ui, CFG_SECTION_UI, CFG_EVENT_UI, "UI");
}

int setURLSettings(const URLSettings* settings)
{
    return setSection<validate_url_settings>(settings, &CfgSegment::urls, CFG_SECTION_URL, CFG_EVENT_URL, "URLS");
}

int setSecuritySettings(const SecuritySettings* settings)
{
    return setSection<validate_security_settings>(settings, &CfgSegment::security, CFG_SECTION_SECURITY,
                                                  CFG_EVENT_SECURITY, "Security");
}

int setUSBSettings(const USBSettings* settings)
{
    return setSection<validate_usb_settings>(settings, &CfgSegment::usb, CFG_SECTION_USB, CFG_EVENT_USB, "USB");
}

int setGlobalModeSettings(const GlobalModeSettings* settings)
{
    return setSection<validate_gmode_settings>(settings, &CfgSegment::globalMode, CFG_SECTION_GLOBAL_MODE,
                                               CFG_EVENT_GLOBAL_MODE, "Global Mode");
}

int setGlobalWlanConfig(const GlobalWlanConfig* settings)
{
    return setSection<validate_gwlan_settings>(settings, &CfgSegment::globalWlan, CFG_SECTION_GLOBAL_WLAN,
                                               CFG_EVENT_GLOBAL_WLAN, "Global WLAN");
}

int setCfgData(const void* record, int section)
{
    switch (section) {
    case CFG_SECTION_GLOBAL_WLAN: return setGlobalWlanConfig(static_cast<const GlobalWlanConfig*>(record));
    case CFG_SECTION_TMLX: return setTMLXSettings(static_cast<const TMLXSettings*>(record));
    case CFG_SECTION_MISC: return setMiscSettings(static_cast<const MiscSettings*>(record));
    case CFG_SECTION_SYSLOG: return setSyslogSettings(static_cast<const SyslogSettings*>(record));
    case CFG_SECTION_UI: return setUISettings(static_cast<const UISettings*>(record));
    case CFG_SECTION_URL: return setURLSettings(static_cast<const URLSettings*>(record));
    case CFG_SECTION_SECURITY: return setSecuritySettings(static_cast<const SecuritySettings*>(record));
    case CFG_SECTION_USB: return setUSBSettings(static_cast<const USBSettings*>(record));
    case CFG_SECTION_GLOBAL_MODE: return setGlobalModeSettings(static_cast<const GlobalModeSettings*>(record));
    default: plat_log(LOG_ERR, "Unknown data type specified %d\n", section); return 1;
    }
}

int setWlanProfile(const WlanProfile* profile, unsigned index)
{
    if (index >= CFG_PROFILE_COUNT)
        return 0;
    const auto locate = [&](CfgSegment& segment) { return &segment.wlanProfiles[index]; };
    const Stored result = store<validate_wlan_profile>(*profile, CFG_SECTION_WLAN_PROFILE, "WLAN profile", locate);
    if (result == Stored::Changed)
        send_event_cfgmgr2(CFGMGR_CONFIG_CHANGED, CFG_EVENT_WLAN_PROFILE, static_cast<int>(index));
    return result != Stored::Failed;
}

int setNetworkProfile(const NetworkProfile* profile, unsigned index)
{
    if (index >= CFG_PROFILE_COUNT)
        return 0;
    const auto locate = [&](CfgSegment& segment) { return &segment.networkProfiles[index]; };
    const Stored result =
        store<validate_network_profile>(*profile, CFG_SECTION_NETWORK_PROFILE, "Network profile", locate);
    if (result == Stored::Changed)
        send_event_cfgmgr(CFGMGR_CONFIG_CHANGED,
                          index == selectedProfile() ? CFG_EVENT_NETWORK_PROFILE : CFG_EVENT_OTHER_NETWORK_PROFILE);
    return result != Stored::Failed;
}

int setSelectedWlanProfile(const WlanProfile* profile)
{
    return setWlanProfile(profile, selectedProfile());
}

int setSelectedNetworkProfile(const NetworkProfile* profile)
{
    return setNetworkProfile(profile, selectedProfile());
}
