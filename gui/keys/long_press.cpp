#include "gui/keys/long_press.h"

#include "base/build_variant.h"
#include "gui/app_hooks.h"
#include "gui/keys/keypad_lock.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/application.h"
#include "gui/markup/draw/screen.h"
#include "gui/markup/service_urls.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/power/vibrator.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/runtime/timers.h"
#include "gui/threads/restart_cycle.h"
#include "gui/threads/threads.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/config_records.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_messages.h"
#include "lib5183/init_client.h"
#include "platform/platform.h"

#include <algorithm>
#include <syslog.h>

namespace {

constexpr std::chrono::seconds kPowerDownPause{1};

struct LongPressEntry {
    Key key;
    int limit;
    LongPress action;
    std::optional<int> heldFor{};  ///< steps since the key went down; nothing while it is up
};

std::array<LongPressEntry, 4> entries{{
    {Key::OnHook, 3, LongPress::Power},
    {Key::Pound, 3, LongPress::KeypadLock},
    {Key::Star, 2, LongPress::Vibrate},
    {Key::Digit1, 2, LongPress::VoiceMail},
}};

LongPress countStep()
{
    LongPress due = LongPress::None;
    for (LongPressEntry& entry : entries) {
        if (entry.heldFor && ++*entry.heldFor >= entry.limit && due == LongPress::None) {
            entry.heldFor.reset();
            due = entry.action;
        }
    }
    return due;
}

/// The key that is being held has also begun a number; this makes call signalling drop it.
void cancelDialling()
{
    SK_handleEvent("TIMEOUT", nullptr);
}

void powerDownToCharger()
{
    plat_log(LOG_ERR, "Power Down to charging\n");
    SendPowerDownKeyEventToInit();
    GUI_sleep(kPowerDownPause);
    if constexpr (kSecondBuild)
        GUI_requestPowerDown();
    else
        GUI_sendMessage(GUI_MSG_LEAVE);
}

void shutDown()
{
    plat_log(LOG_ERR, "Phone shut down\n");
    if (SendShutdownEventToInit() != 0) {
        plat_log(LOG_ERR, "Failed to shut down\n");
        return;
    }
    GUI_stopTicker(GUI_MSG_SECOND_TICK);  // however long init takes, the watchdog must not make a crash of it
    GUI_stopTicker(GUI_MSG_TENTH_TICK);
    GUI_waitForDescriptor(-1, 0, kWaitForever);
    GUI_startTicker(GUI_MSG_SECOND_TICK);
}

void powerOff()
{
    GUI_showShutdownPicture();
    if (IsBatteryChargerConeccted())
        powerDownToCharger();
    else
        shutDown();
}

void lockKeypad()
{
    if (GUI_isKeypadLocked())
        return;
    GUI_setKeypadLockState(true);
    cancelDialling();
}

void toggleVibrate()
{
    if (!kSecondBuild && GUI_flags().docked)
        return;
    const GlobalModeSettings mode = SET_globalModeSnapshot();
    const bool wasOn = mode.vibrateMode != 0 || mode.alertPattern == ALERT_VIBRATE_THEN_RING ||
                       mode.alertPattern == ALERT_VIBRATE_AND_RING;
    SET_saveVibrateMode(!wasOn);
    if (!wasOn)
        GUI_pulseVibrator();
    GUI_showNotice(LOC_phrase(wasOn ? Phrase::VibrateOff : Phrase::VibrateOn));
    cancelDialling();
}

void callVoiceMail()
{
    if (!SIG3_getRegisterOk())
        return;
    if (const auto request = GUI_beginVoiceMailRequest())
        GUI_postHref(nullptr, *request);
    else
        SK_handleEvent("CALLVM", nullptr);
}

}  // namespace

void GUI_resetLongPresses()
{
    for (LongPressEntry& entry : entries)
        entry.heldFor.reset();
}

LongPress GUI_checkLongPress(int kind, Key key)
{
    if (kind == kLongPressTick)
        return countStep();
    auto* entry = std::ranges::find(entries, key, &LongPressEntry::key);
    if (entry != entries.end() && kind == GUI_MSG_KEY_DOWN)
        entry->heldFor = 0;
    else if (entry != entries.end() && kind == GUI_MSG_KEY_UP)
        entry->heldFor.reset();
    return LongPress::None;
}

void GUI_runLongPress(LongPress action)
{
    if (action != LongPress::Power && !BAS_isIdleViewShown())
        return;
    switch (action) {
    case LongPress::Power: powerOff(); break;
    case LongPress::KeypadLock: lockKeypad(); break;
    case LongPress::Vibrate: toggleVibrate(); break;
    case LongPress::VoiceMail: callVoiceMail(); break;
    case LongPress::None: break;
    }
}
