// The keypad: real input events on its device.
#pragma once

#include "base/scope.h"

#include <span>
#include <string_view>

/// A key, by the name that the web interface and the tests use, and the number that the device reports.
struct KeypadKey {
    std::string_view name;
    std::uint16_t code;
};

std::span<const KeypadKey> SIM_keys();

/// The key with a name; null when there is none.
const KeypadKey* SIM_findKey(std::string_view name);

class Keypad {
public:
    Keypad();

    void press(const KeypadKey& key);
    void release(const KeypadKey& key);

    /// Presses and releases at once.
    void tap(const KeypadKey& key);

    /// Forgets the events that nobody has read, as a telephone that is off does.
    void discardEvents();

private:
    UniqueFd device_;
};
