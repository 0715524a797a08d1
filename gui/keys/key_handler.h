// Turns what the keypad reader reports into key messages for the GUI queue. On the way it plays the key tone, lets a
// locked keypad dial the special numbers, recognises the hidden key sequences and wakes the display. It runs on the
// keypad thread.
#pragma once

#include "gui/runtime/keys.h"

#include <cstdint>

enum class KeyAction : std::uint32_t { Down = 0x8000080, Up = 0x8000081, Repeat = 0x8000082 };

/// Handles an action. For Up, `rawKeys` is a raw key's number; otherwise it has bit n - 1 set for each held raw key n,
/// and the lowest counts. Returns 0.
int KEY_handleKeyAction(std::uint32_t rawKeys, KeyAction action);

/// Whether a message is the down or the up of a key that this keypad has.
bool KEY_isKnownKeyMessage(int kind, Key key);
