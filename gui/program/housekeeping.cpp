/*
 * Does the work that falls due each second: it counts timeouts down, dims an idle display, asks
 * for the idle page and runs a pushed object that had to wait for an idle telephone.
 * GUI_oneSecondTick does all of this, while the charging display calls GUI_checkIdleTimers by
 * itself. The idle page's address travels from isIdlePageDue to the tick in urlSettings, so it is
 * current only when the check has just returned true.
 */
#include "gui/program/housekeeping.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/keys/keypad_lock.h"
#include "gui/keys/long_press.h"
#include "gui/markup/browser.h"
#include "gui/markup/service_urls.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/power/display_power.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/runtime/timers.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/config.h"
#include "lib5183/utilities.h"

namespace {

constexpr int kChargerScreenSaverSeconds = 10;
/// What a setting of 0 stands for; a setting above it means never.
constexpr int kLongestScreenSaverSeconds = 120;
constexpr int kReprobeSecond = 10;

int secondsUntilReprobe = kReprobeSecond;
URLSettings urlSettings;

struct {
    std::mutex lock;
    std::string object;
} deferred;

/// The inputs of the headset and the dock take a while to settle after power-up, so they are read a second time.
void reprobeAccessoriesOnce()
{
    // The count starts at 10, so the tenth tick brings it to 0 and goes on. Later ticks stop at
    // the test for 0, before the decrement.
    if (kSecondBuild || secondsUntilReprobe == 0 || --secondsUntilReprobe > 0)
        return;
    APP_syncAccessoryState(false);
    GUI_requestStatusBar();
}

void countDialTimeout()
{
    std::atomic<int>& timeout = GUI_flags().dialTimeout;  // the keypad thread may arm or cancel it at any moment
    int left = timeout;
    // If another thread changed the value since it was read, the exchange fails and that change
    // stands. On success left still holds the old value, so 1 means that the timeout has just run
    // out.
    if (left > 0 && timeout.compare_exchange_strong(left, left - 1) && left == 1)
        SK_handleEvent("TIMEOUT", nullptr);
}

int screenSaverSeconds()
{
    if (GUI_flags().chargerMode)
        return kChargerScreenSaverSeconds;
    const int configured = SET_globalModeSnapshot().screenSaverTimeout;
    return configured == 0 ? kLongestScreenSaverSeconds : configured;
}

void runScreenSaver(bool idleTooLong)
{
    if (GUI_isDisplayOff())
        GUI_countDisplayOffSecond();
    else if (idleTooLong && !(SIG3_getRegisterOk() && getCurrentCallState() == CALL_STATE_RINGING))
        GUI_setDisplayPower(DisplayPower::Off);
}

bool isIdlePageDue(int idleSeconds)
{
    if (kSecondBuild || !BAS_isIdleViewShown() || !SIG3_getRegisterOk() || getCurrentCallState() != CALL_STATE_IDLE ||
        getBasicView() != 0)
        return false;
    getURLSettings(&urlSettings);
    // A timeout of 0 or an empty address turns the idle page off. With a timeout of 300, it is due
    // on each check from 300 idle seconds on, as long as the other conditions hold.
    return urlSettings.idleTimeout > 0 && idleSeconds >= urlSettings.idleTimeout && urlSettings.idle[0] != '\0';
}

void runDeferredObject()
{
    std::unique_lock lock(deferred.lock);
    if (deferred.object.empty() || !APP_isPhoneIdle())
        return;
    // The slot is emptied before the object runs, so the object runs only once.
    const std::string object = std::exchange(deferred.object, {});
    lock.unlock();  // running it may defer another
    QXX_acceptPushedObject(object, false);
}

}  // namespace

void GUI_oneSecondTick()
{
    reprobeAccessoriesOnce();
    countDialTimeout();
    if (GUI_checkIdleTimers())
        GUI_requestIdlePage(std::string(fieldView(urlSettings.idle)));
    BAT_onBatteryTimer();
    GUI_runLongPress(GUI_checkLongPress(kLongPressTick));
    GUI_expirePrompt();
    runDeferredObject();
    GUI_checkAutoKeypadLock();
    ++GUI_networkStatistics().seconds;
}

bool GUI_checkIdleTimers()
{
    // Fed first, because the early return below skips the rest.
    GUI_feedWatchdog();
    const int limit = screenSaverSeconds();
    // A setting of 121 or more skips the idle page as well as the screen saver.
    if (limit > kLongestScreenSaverSeconds)
        return false;
    const int idleSeconds = lib_getSystemClock(nullptr) - GUI_lastActivityTime();
    runScreenSaver(idleSeconds > limit);
    return isIdlePageDue(idleSeconds);
}

void GUI_deferPushedObject(std::string_view object)
{
    const std::lock_guard lock(deferred.lock);
    // There is one slot: a new object replaces one still waiting, and an empty one cancels it.
    deferred.object = object;
}
