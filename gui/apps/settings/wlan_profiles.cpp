#include "gui/apps/settings/wlan_profiles.h"

#include "base/text.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/locale/locale.h"
#include "gui/locale/phrase_text.h"

namespace {

struct WorkingCopy {
    WlanProfile profile;
    std::int32_t savedEnabled;
};

WorkingCopy copies[CFG_PROFILE_COUNT];

bool usesPreSharedKey(const WlanProfile& profile)
{
    return profile.securityMode == WLAN_SECURITY_AUTO_AKM;
}

}  // namespace

void SET_loadWlanProfiles()
{
    for (int i = 0; i < CFG_PROFILE_COUNT; ++i) {
        getWlanProfile(&copies[i].profile, i);
        copies[i].savedEnabled = copies[i].profile.enabled;
    }
}

WlanProfile& SET_workingProfile(int index)
{
    return copies[index].profile;
}

bool SET_hasUnsavedEnableChange()
{
    return std::ranges::any_of(copies,
                               [](const WorkingCopy& copy) { return copy.profile.enabled != copy.savedEnabled; });
}

void SET_saveWlanProfile(int index, bool keepEnableChange)
{
    WorkingCopy& copy = copies[index];
    if (keepEnableChange)
        copy.savedEnabled = copy.profile.enabled;
    WlanProfile stored = copy.profile;
    stored.enabled = copy.savedEnabled;
    setWlanProfile(&stored, index);
}

void SET_openShownProfile()
{
    SET_changeCache([](SettingsCache& cache) { cache.wlanProfile = SET_workingProfile(cache.shownProfile); });
}

void SET_saveShownProfile()
{
    const SettingsCache& cache = SET_cache();
    SET_workingProfile(cache.shownProfile) = cache.wlanProfile;
    SET_saveWlanProfile(cache.shownProfile, false);
}

std::string SET_profileName(const WlanProfile& profile, int index)
{
    const std::string_view name = fieldView(profile.name);
    return name.empty() ? LOC_phrase(Phrase::Profile, index + 1) : LOC_toUtf8(name);
}

std::string_view SET_ssidOf(const WlanProfile& profile)
{
    return textHead(fieldView(profile.ssid), std::max(profile.ssidLength, 0));
}

int SET_wepKeyLength(int bits, int keyStyle)
{
    constexpr int kShortKeyBytes = 5;
    constexpr int kLongKeyBytes = 13;
    if (bits != WLAN_WEP_40_BITS && bits != WLAN_WEP_128_BITS)
        return 0;
    const int bytes = bits == WLAN_WEP_40_BITS ? kShortKeyBytes : kLongKeyBytes;
    return keyStyle & WLAN_KEY_STYLE_WEP_ASCII ? bytes : 2 * bytes;
}

bool SET_hasTextKeys(const WlanProfile& profile)
{
    if (usesPreSharedKey(profile))
        return !(profile.keyStyle & WLAN_KEY_STYLE_PSK_HEX);
    return profile.keyStyle & WLAN_KEY_STYLE_WEP_ASCII;
}

void SET_setTextKeys(WlanProfile& profile, bool text)
{
    if (text != SET_hasTextKeys(profile))
        profile.keyStyle ^= usesPreSharedKey(profile) ? WLAN_KEY_STYLE_PSK_HEX : WLAN_KEY_STYLE_WEP_ASCII;
}
