// The idle screen's status line: its icons, the line name and the clock.

#include "base/build_variant.h"
#include "base/format.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/fonts/font_driver.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/draw/screen.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/talk_keys.h"
#include "gui/pictures/image_cache.h"
#include "gui/power/charging_led.h"
#include "gui/power/display_power.h"
#include "gui/power/status_icons.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

/// The built-in blank icon that keeps the line name away from the icons.
constexpr const char* kSpacer = "LTSPACE8";
constexpr int kSpacerWidth = 8;
constexpr int kForwardedFrames = 6, kForwardedFrameDelay = 2;

/// An icon of the status line. An animated one holds its frames side by side.
struct Icon {
    const char* entity;
    std::string picture;  ///< empty for no icon
    int frames = 1;
    int delay = 0;
};

const char* pictureIf(bool shown, const char* picture)
{
    return shown ? picture : "";
}

/// The animation starts at the present level and runs up to full.
Icon chargingIcon()
{
    constexpr int kLevelOfFirstFrame = 2;
    const int first = std::clamp<int>(getBatteryLevel(), kLevelOfFirstFrame, BATTERY_LEVEL_MAX) - kLevelOfFirstFrame;
    return {"icbat", formatText("charging_%d.png", first), BATTERY_LEVEL_MAX - first};
}

/// Also brings the LED in line with what the icon says.
Icon batteryIcon()
{
    if (!IsBatteryChargerConeccted())
        return {"icbat", GUI_batteryLevelIcon()};
    const int status = getChargingStatus();
    nprintf("icon chg status:%d\n", status);
    switch (status) {
    case CHARGING_STATUS_PAUSED: return {"icbat", GUI_batteryLevelIcon()};
    case CHARGING_STATUS_CHARGING: GUI_setChargingLed(ChargingLed::Charging); return chargingIcon();
    case CHARGING_STATUS_FULL: GUI_setChargingLed(ChargingLed::Full); return {"icbat", "icon_acplug_fullbat.png"};
    default: GUI_setChargingLed(ChargingLed::Fault); return {"icbat", "icon_acplug_nobat.png"};
    }
}

const char* audioPathPicture()
{
    if (GUI_flags().headset)
        return "icon_headset.png";
    if (GUI_flags().docked)
        return "icon_docked.png";
    return pictureIf(AUD_getAudioPath() == AUD_PATH_SPEAKER, "icon_speaker.png");
}

const char* ringerPicture()
{
    constexpr const char* kNoRinger = "icon_no_ringer.png";
    const GlobalModeSettings& mode = SET_cache().mode;
    if (GUI_flags().docked)
        return pictureIf(mode.dockRingVolume == 0 || (!kSecondBuild && mode.silentMode), kNoRinger);
    if (mode.silentMode)
        return kNoRinger;
    if (mode.vibrateMode)
        return "icon_vibrate.png";
    return pictureIf(mode.alertPattern == ALERT_VIBRATE_THEN_RING || mode.alertPattern == ALERT_VIBRATE_AND_RING,
                     "icon_vibring.png");
}

Icon forwardingIcon()
{
    return getCFwdAll() ? Icon{"icstat", "icon_forwarded.png", kForwardedFrames, kForwardedFrameDelay}
                        : Icon{"icstat", kSpacer};
}

int widthOf(const Icon& icon)
{
    if (icon.picture == kSpacer)
        return kSpacerWidth;
    const auto lock = IMG_lockCache();
    const ImageRecord* image = BMP_GetImageMapByURL(icon.picture);
    return image ? image->width / icon.frames : 0;
}

/// The primary line's label, or else its number, cut to the room that the icons leave.
std::string lineName(std::span<const Icon> icons)
{
    char number[CALL_LINE_NUMBER_SIZE] = {};
    char label[CALL_LINE_LABEL_SIZE] = {};
    getPrimaryLineNumber(number, label);
    std::string name = GUI_escapeValue(label[0] != '\0' ? fieldView(label) : fieldView(number));
    int room = kScreenWidth - 1;
    for (const Icon& icon : icons)
        room -= widthOf(icon);
    const ScopedFont font(FontId::Status);
    if (WIN_textWidth(name) > room)
        WIN_ellipsizeText(name, room);
    return name;
}

std::string clockTemplate()
{
    char time[CALL_TEMPLATE_SIZE] = {};
    char date[CALL_TEMPLATE_SIZE] = {};
    SIG3GUI_getTimeTemplate(time);
    SIG3GUI_getDateTemplate(date);
    return formatText("%s %s", time, date);
}

}  // namespace

void BAS_showStatusBar()
{
    const Icon battery = batteryIcon();
    const Icon forwarding = forwardingIcon();
    const Icon icons[] = {
        {"icsig", GUI_signalIcon()},
        battery,
        {"icap", audioPathPicture()},
        {"icmute", pictureIf(GUI_getMuteStatus() > 0, "icon_mute.png")},
        {"icvib", ringerPicture()},
        {"iclock", pictureIf(GUI_getKeypadLockStatus() > 0, "icon_key_lock.png")},
        {"icptt", pictureIf(WIN_isTalkKeyActive(), "icon_ptt.png")},
        forwarding,
    };
    if (!GUI_isDisplayOff()) {
        plat_log(LOG_DEBUG, "<-|updateicon cbl:%d BatteryChecking at %s \n", getBatteryLevel(), GUI_logTime().c_str());
        BAT_requestLevel();
    }

    const bool registered = SIG3_getRegisterOk() != 0;
    Href card("href=basic&amp;card=back");
    card.add("font", static_cast<int>(FontId::Status));
    for (const Icon& icon : icons)
        card.add(icon.entity, icon.picture);
    card.add("batfrm", battery.frames).add("nframe", forwarding.frames).add("ndelay", forwarding.delay);
    card.add("phone", registered ? lineName(icons) : "");
    card.add("backimg", registered ? "homepage.png" : "home_settings.png");
    if (registered && !APP_getCallActiveFlag())
        card.add("tform", clockTemplate());
    GUI_postHref(BAS_idleApp(), card);
}
