#include "gui/keys/keypad.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/scope.h"
#include "gui/runtime/state.h"
#include "gui/threads/threads.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <bit>
#include <cstring>
#include <optional>
#include <poll.h>
#include <syslog.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kDebounce = 50ms;
constexpr auto kFirstRepeatDelay = 750ms;
constexpr auto kRepeatInterval = 150ms;
/// How many waits, after the down action, are the long ones.
constexpr int kSlowRepeats = 2;
constexpr auto kReopenDelay = 1s;

/// The places that the failure reports name. Field logs are searched for these.
constexpr const char* kWaitFailed = "libkeypad.c162:select() error!!";
constexpr const char* kIdleReadFailed = "libkeypad.c154: read() error!!";
constexpr const char* kHeldReadFailed = "libkeypad.c183: read error!!";

void reportFailure(const char* place)
{
    std::perror(formatText("%s (%m)", place).c_str());
}

/// Logs what happened to some keys. While a masked field has the keys, the line leaves out which: it would tell what is
/// typed.
void logKeys(int priority, std::uint32_t bits, const char* what)
{
    if (GUI_flags().maskedEntry)
        plat_log(priority, "KEYPAD: key %s", what);
    else
        plat_log(priority, "KEYPAD: key 0x%x %s", bits, what);
}

void onEventWhileDebouncing(const KeypadEvent& event, KeypadReader& reader)
{
    const std::uint32_t bit = KEY_codeToBit(event);
    if (event.value != 0) {
        reader.heldMask |= bit;
        logKeys(LOG_INFO, bit, "pressed!(before debounce timeout)\n");
        return;
    }
    reader.heldMask &= ~bit;
    logKeys(LOG_ERR, bit, "released!(before debounce timeout)\n");
    if (bit == 0)
        return;
    reader.downCount = 1;
    KEY_postKeyAction(KeyAction::Down, bit);
    KEY_postKeyAction(KeyAction::Up, event.code);
}

/// No release will come from a device that is gone, and a key left down would turn into a long press.
void releaseHeldKeys(KeypadReader& reader)
{
    while (reader.heldMask != 0) {
        const auto code = static_cast<std::uint16_t>(std::countr_zero(reader.heldMask) + 1);
        KEY_handleHeldKeyEvent({0, 0, 0, code, 0}, reader);
    }
}

bool waitWhileIdle(int device)
{
    plat_log(LOG_INFO, "KEYPAD: report thread sleep\n");
    const bool readable = GUI_waitForDescriptor(device, POLLIN, kWaitForever);
    plat_log(LOG_INFO, "KEYPAD: report thread wake up(ret=%d)\n", readable ? 1 : -1);
    return readable;
}

bool waitWhileHeld(int device, Clock::time_point deadline)
{
    const auto left = std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()), 0ms);
    const auto microseconds = static_cast<int>(std::chrono::microseconds(left).count());
    plat_log(LOG_INFO, "KEYPAD: sleep = %d.%d\n", static_cast<int>(microseconds / kUsPerSecond),
             static_cast<int>(microseconds % kUsPerSecond));
    const bool readable = GUI_waitForDescriptor(device, POLLIN, left);
    plat_log(LOG_INFO, "KEYPAD: wake up(retval=%d)\n", readable ? 1 : 0);
    return readable;
}

/// Waits for the next event, sending the downs and repeats that fall due meanwhile. Nothing when the device fails.
std::optional<KeypadEvent> nextEvent(int device, KeypadReader& reader, Clock::time_point& deadline)
{
    while (reader.heldMask != 0 && !waitWhileHeld(device, deadline))
        deadline = Clock::now() + KEY_handleHoldTimeout(reader);
    if (reader.heldMask == 0 && !waitWhileIdle(device)) {
        reportFailure(kWaitFailed);
        return std::nullopt;
    }
    KeypadEvent event{};
    if (retryOnSignal([&] { return read(device, &event, sizeof event); }) == sizeof event)
        return event;
    reportFailure(reader.heldMask == 0 ? kIdleReadFailed : kHeldReadFailed);
    return std::nullopt;
}

/// Without access times: nothing reads them, and where the device is a file each event would write one back.
UniqueFd openDevice()
{
    UniqueFd device(plat_open(kKeypadDevice, O_RDONLY | O_NONBLOCK | O_NOATIME));
    if (!device && errno == EPERM)  // only the owner may ask for that
        device = UniqueFd(plat_open(kKeypadDevice, O_RDONLY | O_NONBLOCK));
    return device;
}

/// Reads the device until it fails (false) or tells the thread to end (true).
bool serveDevice()
{
    const UniqueFd device = openDevice();
    if (!device) {
        reportFailure(kWaitFailed);
        return false;
    }
    KeypadReader reader;
    Clock::time_point deadline;
    while (const auto event = nextEvent(device.get(), reader, deadline)) {
        if (event->type == kKeypadExitType)
            return true;
        if (reader.heldMask == 0)
            deadline = Clock::now() + kDebounce;
        KEY_handleEvent(*event, reader);
    }
    releaseHeldKeys(reader);
    return false;
}

}  // namespace

int keypad_report()
{
    while (!serveDevice())
        GUI_sleep(kReopenDelay);
    plat_log(LOG_INFO, "KEYPAD: exiting keypad_report thread\n");
    return 1;
}

void KEY_handleEvent(const KeypadEvent& event, KeypadReader& reader)
{
    const bool hookSwitch = event.type == kHookSwitchType && event.code == kHookSwitchCode;
    if (hookSwitch && event.value != 0)
        KEY_postKeyAction(KeyAction::Down, 1U << (kHookSwitchRawKey - 1));
    else if (hookSwitch)
        KEY_postKeyAction(KeyAction::Up, kHookSwitchRawKey);
    else if (reader.heldMask != 0)
        KEY_handleHeldKeyEvent(event, reader);
    else if (event.value != 0)
        reader = {KEY_codeToBit(event), 0};
}

void KEY_handleHeldKeyEvent(const KeypadEvent& event, KeypadReader& reader)
{
    const std::uint32_t bit = KEY_codeToBit(event);
    if (reader.downCount == 0) {
        onEventWhileDebouncing(event, reader);
    } else if (event.value == 0 && (reader.heldMask & bit) != 0) {
        reader.heldMask &= ~bit;
        logKeys(LOG_INFO, bit, "is up\n");
        KEY_postKeyAction(KeyAction::Up, event.code);
    }
}

std::chrono::milliseconds KEY_handleHoldTimeout(KeypadReader& reader)
{
    logKeys(LOG_INFO, reader.heldMask, "is down\n");
    KEY_postKeyAction(reader.downCount++ == 0 ? KeyAction::Down : KeyAction::Repeat, reader.heldMask);
    return reader.downCount <= kSlowRepeats ? kFirstRepeatDelay : kRepeatInterval;
}

int KEY_postKeyAction(KeyAction action, std::uint32_t rawKeys)
{
    return KEY_handleKeyAction(rawKeys, action);
}

std::uint32_t KEY_codeToBit(const KeypadEvent& event)
{
    return event.code >= 1 && event.code <= 32 ? 1U << (event.code - 1) : 0;
}

int KEY_isAvailable()
{
    return 1;
}

std::uint32_t KEY_resetFirstKey(std::span<TimedKey> held, timeval& total)
{
    if (held.empty())
        return 0;
    const TimedKey first = std::ranges::min(held, {}, &TimedKey::remainingUs);
    for (TimedKey& key : held)
        key.remainingUs -= first.remainingUs;
    const std::int64_t microseconds = std::int64_t{total.tv_usec} + first.remainingUs;
    total.tv_sec += static_cast<time_t>(microseconds / kUsPerSecond);
    total.tv_usec = static_cast<suseconds_t>(microseconds % kUsPerSecond);
    plat_log(LOG_INFO, "KEYPAD: rest first key to 0x%x (remain_time+=%luS) \n", first.bit,
             static_cast<unsigned long>(first.remainingUs));
    return first.bit;
}
