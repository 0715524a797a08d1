/*
 * Turns entries of a fixed key table into input events and writes them to the keypad device. A
 * caller finds a key by name, then passes the entry to press, release or tap. One descriptor,
 * opened for both directions, also lets discardEvents read back what is still waiting.
 */
#include "sim/keypad.h"

#include "gui/keys/raw_keys.h"
#include "platform/devices.h"
#include "platform/platform.h"
#include "sim/worker.h"

namespace {

constexpr std::uint16_t kKeyType = 0x01;

constexpr KeypadKey kKeys[] = {
    {"1", 1},        {"2", 2},        {"3", 3},
    {"4", 4},        {"5", 5},        {"6", 6},
    {"7", 7},        {"8", 8},        {"9", 9},
    {"0", 10},       {"star", 11},    {"pound", 12},
    {"up", 13},      {"down", 14},    {"left", 15},
    {"right", 16},   {"select", 17},  {"onhook", 18},
    {"offhook", 19}, {"soft1", 20},   {"soft2", 21},
    {"ptt", 22},     {"speaker", 23}, {"volup", 24},
    {"voldown", 25}, {"mute", 26},    {"headhook", kHookSwitchRawKey},
};

KeypadEvent eventOf(const KeypadKey& key, bool pressed)
{
    // The hook switch reports a type and code of its own, so it must not go out as kKeyType.
    if (key.code == kHookSwitchRawKey)
        return {0, 0, kHookSwitchType, kHookSwitchCode, pressed};
    return {0, 0, kKeyType, key.code, pressed};
}

/// A full device loses events, as a real one does.
void report(const UniqueFd& device, std::initializer_list<KeypadEvent> events)
{
    [[maybe_unused]] const ssize_t written = write(device.get(), events.begin(), std::span(events).size_bytes());
}

}  // namespace

std::span<const KeypadKey> SIM_keys()
{
    return kKeys;
}

const KeypadKey* SIM_findKey(std::string_view name)
{
    const auto key = std::ranges::find(kKeys, name, &KeypadKey::name);
    return key == std::end(kKeys) ? nullptr : key;
}

// Opening for both directions succeeds on a pipe without a reader, so the keypad works before gui
// runs.
Keypad::Keypad() : device_(required(plat_open(kKeypadDevice, O_RDWR | O_NONBLOCK), kKeypadDevice)) {}

void Keypad::press(const KeypadKey& key)
{
    report(device_, {eventOf(key, true)});
}

void Keypad::release(const KeypadKey& key)
{
    report(device_, {eventOf(key, false)});
}

void Keypad::tap(const KeypadKey& key)
{
    report(device_, {eventOf(key, true), eventOf(key, false)});
}

void Keypad::discardEvents()
{
    // An empty device makes the non-blocking read fail, which ends the loop.
    for (KeypadEvent event; read(device_.get(), &event, sizeof event) > 0;) {
    }
}
