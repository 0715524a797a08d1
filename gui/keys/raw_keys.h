// The keypad as its device reports it: the input event, and which logical key each raw key is.
#pragma once

#include "gui/runtime/keys.h"

#include <array>
#include <cstdint>

/// One event of the keypad device, in the layout of the telephone's 32-bit kernel.
struct KeypadEvent {
    std::int32_t seconds;
    std::int32_t microseconds;
    std::uint16_t type;
    std::uint16_t code;  ///< the raw key's number
    std::int32_t value;  ///< not 0: pressed
};
static_assert(sizeof(KeypadEvent) == 16);

/// The headset's hook switch has a type and a code of its own, and counts as the last raw key.
constexpr std::uint16_t kHookSwitchType = 0x0a;
constexpr std::uint16_t kHookSwitchCode = 0x0d;
constexpr std::uint32_t kHookSwitchRawKey = 28;

/// An event of this type ends the keypad thread.
constexpr std::uint16_t kKeypadExitType = 0x1f;

/// The logical key of raw key n is at index n - 1.
constexpr std::array<Key, kHookSwitchRawKey> kRawKeys{
    Key::Digit1,     Key::Digit2,  Key::Digit3,   Key::Digit4,     Key::Digit5,  Key::Digit6,   Key::Digit7,
    Key::Digit8,     Key::Digit9,  Key::Digit0,   Key::Star,       Key::Pound,   Key::Up,       Key::Down,
    Key::Left,       Key::Right,   Key::Select,   Key::OnHook,     Key::OffHook, Key::SoftKey1, Key::SoftKey2,
    Key::PushToTalk, Key::Speaker, Key::VolumeUp, Key::VolumeDown, Key::Mute,    Key::Select,   Key::HeadsetHook,
};
