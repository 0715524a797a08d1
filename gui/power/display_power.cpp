/*
 * Moves the display between on, dimmed and inactive, and keeps the time of the last activity. One
 * counter tells on from off: 0 means on, and dim() starts it at 1 to count the seconds that
 * follow. Changes of state go through GUI_setDisplayPower, which holds the lock and then publishes
 * the state's number in the GUI block.
 */
#include "gui/power/display_power.h"

#include "gui/app_hooks.h"
#include "gui/runtime/helpers.h"
#include "lib5183/audio.h"
#include "lib5183/call_events.h"
#include "lib5183/config_status.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"
#include "lib5183/shared_block.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <atomic>
#include <mutex>
#include <syslog.h>

namespace {

constexpr int kDimmedBacklight = 20;
constexpr int kSecondsUntilInactive = 10;

/// The keypad and event threads wake the display while the screen's owner dims it; the lock keeps each change whole.
struct {
    // Recursive, because GUI_countDisplayOffSecond calls GUI_setDisplayPower while it holds the
    // lock.
    std::recursive_mutex lock;
    std::atomic<int> offSeconds;  ///< 0 while the display is on
    std::atomic<int> lastActivity;
} display;

void logBatteryLevel(const char* occasion)
{
    plat_log(LOG_DEBUG, "<-|%s cbl[%d] BatteryChecking at %s \n", occasion, getBatteryLevel(), GUI_logTime().c_str());
}

void wake()
{
    GUI_noteActivity();
    // The exchange clears the counter and tells whether the display was off; if it was already on,
    // only the activity time changes here.
    if (display.offSeconds.exchange(0) == 0)
        return;
    SK_Notify_LCD_State_Change(1);
    logBatteryLevel("screensaver[off]");
    AUD_MT_GetBatteryLevel();
    SET_applyBrightness();  // the GUI thread may be restoring the saved level at this moment
    BAT_requestLevel();
    setUIActiveStatus(1);
}

void dim()
{
    display.offSeconds = 1;
    lcmPowerCtrl(LCM_BACKLIGHT_LEVEL, kDimmedBacklight);
    SK_Notify_LCD_State_Change(0);
    BAT_requestLevel();
}

void deactivate()
{
    setUIActiveStatus(0);
    BAT_requestLevel();
}

}  // namespace

void GUI_setDisplayPower(DisplayPower state)
{
    const std::lock_guard lock(display.lock);
    switch (state) {
    case DisplayPower::On: wake(); break;
    case DisplayPower::Off: dim(); break;
    case DisplayPower::Inactive: deactivate(); break;
    }
    const auto number = static_cast<std::uint8_t>(state);
    setGGuiVarVal(FIELD_BYTE, offsetof(GGuiVar, displayState), &number);
}

bool GUI_isDisplayOff()
{
    return display.offSeconds != 0;
}

void GUI_wakeDisplayIfOff()
{
    // Read without the lock: if another thread wakes the display first, this call only renews the
    // activity time and the published state.
    if (GUI_isDisplayOff())
        GUI_setDisplayPower(DisplayPower::On);
}

void GUI_countDisplayOffSecond()
{
    const std::lock_guard lock(display.lock);
    // The old value is compared. The count starts at 1, so the tenth call finds 10, leaves 11 and
    // deactivates; later calls find 11 or more and do nothing else.
    if (GUI_isDisplayOff() && display.offSeconds++ == kSecondsUntilInactive)
        GUI_setDisplayPower(DisplayPower::Inactive);
}

int GUI_lastActivityTime()
{
    return display.lastActivity;
}

void GUI_setLastActivityTime(int seconds)
{
    display.lastActivity = seconds;
}

void GUI_noteActivity()
{
    GUI_setLastActivityTime(lib_getSystemClock(nullptr));
}

void GUI_logBatteryCheck()
{
    logBatteryLevel("ac_usb_docking_fulchg_event");
    BAT_requestLevel();
}
