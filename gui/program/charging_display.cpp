#include "gui/program/charging_display.h"

#include "base/format.h"
#include "gui/app_hooks.h"
#include "gui/keys/long_press.h"
#include "gui/markup/draw/screen.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/power/charging_led.h"
#include "gui/power/display_power.h"
#include "gui/program/commands.h"
#include "gui/program/housekeeping.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/runtime/timers.h"
#include "gui/threads/screen_owner.h"
#include "gui/threads/threads.h"
#include "lib5183/audio.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_messages.h"
#include "lib5183/init_client.h"
#include "platform/platform.h"

#include <syslog.h>
#include <utility>

namespace {

constexpr std::uint16_t kBackground = 0x3186;
constexpr int kBatteryX = 66;
constexpr int kBatteryY = 63;
constexpr int kFaultX = 56;
constexpr int kFaultY = 54;
constexpr int kFrameCount = 5;
constexpr int kStartToneVolume = 2;
constexpr std::chrono::seconds kStartToneLength{2};

void drawBattery(ChargingAnimation& animation, int frame)
{
    if (std::exchange(animation.faultShown, false))
        GUI_fillScreen(kBackground);
    GUI_drawImageFile(formatText("bigcharging_%d.png", frame).c_str(), kBatteryX, kBatteryY, kBackground);
}

/// The animation runs from the picture of the present level up to the full one, and always has at least two frames.
void showCharging(ChargingAnimation& animation)
{
    const int level = getBatteryLevel();
    const int first = level > BATTERY_LEVEL_MAX ? 0 : std::clamp(level - 1, 0, kFrameCount - 2);
    animation.frame = (animation.frame + 1) % (kFrameCount - first);
    animation.chargingSeen = true;
    GUI_setChargingLed(ChargingLed::Charging);
    drawBattery(animation, first + animation.frame);
}

void showFull(ChargingAnimation& animation)
{
    if (std::exchange(animation.chargingSeen, false)) {
        AUD_LowBattery_Start();
        GUI_wakeDisplayIfOff();
    }
    GUI_setChargingLed(ChargingLed::Full);
    drawBattery(animation, kFrameCount - 1);
}

void showFault(ChargingAnimation& animation)
{
    GUI_setChargingLed(ChargingLed::Fault);
    animation.chargingSeen = true;
    if (std::exchange(animation.faultShown, true))
        return;
    GUI_fillScreen(kBackground);
    GUI_drawImageFile("bigcharging_bad.png", kFaultX, kFaultY, kBackground);
}

void enterChargerMode()
{
    GUI_freezeScreen(false);
    GUI_flags().chargerMode = true;
    GUI_resetLongPresses();
    GUI_openGuiQueue();
    GUI_fillScreen(kBackground);
    GUI_syncChargingLed();
    GUI_initPromptStack();
    // Switched off: what waited for the telephone to be idle, or for the screen, must not act once it is on again.
    GUI_deferPushedObject({});
    QXX_forgetPushedObject();
}

/// Here the power key's own messages, not the seconds, count towards its long press.
bool completesPowerOn(int kind, std::uint32_t data)
{
    if (!isKeyMessage(kind) || static_cast<Key>(data) != Key::OnHook)
        return false;
    GUI_checkLongPress(kind, Key::OnHook);
    return GUI_checkLongPress(kLongPressTick) == LongPress::Power;
}

/// Returns whether the frame powers the telephone on.
bool handleFrame(const EvqMsg& frame, ChargingAnimation& animation)
{
    const int kind = GUI_frameKind(frame);
    if (kind == GUI_MSG_BATTERY_READING)
        GUI_takeBatteryReading(frame);
    const auto data = GUI_frameData(frame);
    if (!data)
        return false;
    if (kind == GUI_MSG_SECOND_TICK) {
        GUI_checkIdleTimers();
        BAT_onBatteryTimer();
        GUI_stepChargingAnimation(animation);
    }
    GUI_takeHandle(kind, *data);  // what was meant for the browser is dropped, and its object freed
    return completesPowerOn(kind, *data);
}

}  // namespace

void GUI_stepChargingAnimation(ChargingAnimation& animation)
{
    switch (getChargingStatus()) {
    case CHARGING_STATUS_CHARGING: showCharging(animation); break;
    case CHARGING_STATUS_FULL: showFull(animation); break;
    case CHARGING_STATUS_PAUSED: break;  // a fault picture stays up, so the next battery must still cover it
    default: showFault(animation); break;
    }
}

void GUI_showChargingDisplay()
{
    enterChargerMode();
    ChargingAnimation animation;
    for (bool poweredOn = false; !poweredOn;) {
        const EvqMsgPtr frame = GUI_waitForFrame(GUI_queue());
        poweredOn = frame && handleFrame(*frame, animation);
    }
    GUI_drawImageFile("startup.png", 0, 0, 0);
}

void GUI_leaveChargingDisplay()
{
    // Told at once, not once the GUI thread has the screen: a charger pulled during the start tone's pause would
    // otherwise switch a telephone off that the user has just switched on.
    SendPowerOnKeyEventToInit();
    GUI_flags().chargerMode = false;
    plat_log(LOG_DEBUG, "AUD_Play_Tone_File - sysstart tone\n");
    AUD_Play_Tone_File("/audio/sysboot.raw", kStartToneVolume);
    GUI_sleep(kStartToneLength);
    GUI_closeGuiQueue();
}

void GUI_chargingThread()
{
    GUI_startTickers();
    for (;;) {
        GUI_takeScreen(ScreenOwner::Charging);
        GUI_showChargingDisplay();
        GUI_leaveChargingDisplay();
        GUI_handScreenTo(ScreenOwner::Gui);
    }
}
