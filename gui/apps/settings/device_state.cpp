#include "gui/apps/settings/device_state.h"

#include "base/build_variant.h"
#include "base/format.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/config_manager.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"
#include "lib5183/init_client.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

namespace {

constexpr const char* kFactoryResetMarker = "/tmp/do_facrst";
constexpr int kHeadsetAbsent = 0;
constexpr int kHeadsetPresent = 1;
constexpr int kDimmestBacklight = 60;
constexpr int kBacklightPerLevel = 12;

// A later probe that finds what was known leaves the audio alone: the user may have chosen the speaker meanwhile.

void syncHeadset(int state, bool atStart)
{
    const bool wasPresent = GUI_flags().headset.exchange(state == kHeadsetPresent);
    if (state == kHeadsetPresent) {
        APP_routeAudioToHeadset();
        nprintf("Headset Connected\n");
    } else if (state == kHeadsetAbsent) {
        if (atStart || wasPresent)
            APP_onHeadsetRemoved();
        nprintf("Headset state: Disconnected\n");
    } else {
        nprintf("Headset Wrong State\n");
    }
}

void syncDock(int state, bool atStart)
{
    const bool wasDocked = GUI_flags().docked.exchange(state == GPIO_DOCK_PRESENT);
    if (state == GPIO_DOCK_PRESENT) {
        APP_routeAudioToDock();
        nprintf("Docking state Connected\n");
    } else if (state == GPIO_DOCK_ABSENT) {
        if (atStart || wasDocked)
            APP_onDockRemoved();
        nprintf("Docking state: Disconnected\n");
    }
}

void lightBacklight(int level)
{
    lcmPowerCtrl(LCM_BACKLIGHT_LEVEL, level * kBacklightPerLevel + kDimmestBacklight);
}

}  // namespace

void APP_syncAccessoryState(bool atStart)
{
    syncHeadset(getGPIOStat(GPIO_HEADSET), atStart);
    syncDock(getGPIOStat(GPIO_DOCK), atStart);
    if (atStart || kSecondBuild)
        AUD_setInitValues();
}

int SET_getBrightness()
{
    return SET_readCache([](const SettingsCache& cache) { return cache.mode.brightness; });
}

void SET_setBrightness(int level)
{
    const auto bounded = static_cast<std::uint16_t>(std::clamp<int>(level, 0, CFG_MAX_BRIGHTNESS));
    // Held while the backlight is written: a display that wakes on another thread then lights either before this
    // or at this level, never at one that this replaced.
    SET_changeCache([bounded](SettingsCache& cache) {
        if (cache.mode.brightness != bounded)  // the screens read it without the lock
            cache.mode.brightness = bounded;
        lightBacklight(bounded);
    });
}

void SET_applyBrightness()
{
    SET_readCache([](const SettingsCache& cache) {
        lightBacklight(std::clamp<int>(cache.mode.brightness, 0, CFG_MAX_BRIGHTNESS));
    });
}

void SET_saveVibrateMode(bool on)
{
    SET_changeCache([on](SettingsCache& cache) {
        cache.mode.vibrateMode = on;
        if (on)
            cache.mode.silentMode = 0;
        else
            cache.mode.alertPattern = ALERT_RING_ONLY;
    });
    SET_saveModeSettings();
}

void SET_setMute(bool on)
{
    GUI_setMuteStatus(on);
    AUD_MT_Mute(on);
}

void SET_factoryReset()
{
    nprintf("Factory reset\n");
    setFactoryDefaults();
    plat_replaceFile(kFactoryResetMarker, "", 0);
    SendRestartEventToInit();
}

std::string APP_hexEncode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes)
        text += formatText("%02x", byte);
    return text;
}
