// The keypad reader: debounces the device's events, repeats a key that is held, and hands the resulting actions to the
// key handler. It is the device's only reader.
#pragma once

#include "gui/keys/key_handler.h"
#include "gui/keys/raw_keys.h"

#include <chrono>
#include <span>
#include <sys/time.h>

struct KeypadReader {
    std::uint32_t heldMask = 0;  ///< bit n - 1 for each raw key n that counts as held; 0 while idle
    int downCount = 0;           ///< 0 during the debounce time, 1 after the down action, then one more for each repeat
};

/// The keypad thread. Returns 1 when the device tells it to end.
int keypad_report();

/// Takes an event other than the one that ends the thread.
void KEY_handleEvent(const KeypadEvent& event, KeypadReader& reader);
/// Takes a key's event that arrives while keys are held.
void KEY_handleHeldKeyEvent(const KeypadEvent& event, KeypadReader& reader);
/// The held keys have stayed down for the whole wait: sends their down or a repeat. Returns the next wait.
std::chrono::milliseconds KEY_handleHoldTimeout(KeypadReader& reader);

/// Hands an action to the key handler. Returns 0.
int KEY_postKeyAction(KeyAction action, std::uint32_t rawKeys);
/// The bit of an event's key; 0 for a code outside 1 to 32.
std::uint32_t KEY_codeToBit(const KeypadEvent& event);
/// Whether the keypad can be used: always 1.
int KEY_isAvailable();

/// A held key with a timer of its own, for keypads that debounce each key separately.
struct TimedKey {
    std::uint32_t bit;
    std::uint32_t remainingUs;
};

/// Lets time pass until the first of the keys is due, adds that time to `total`, and returns the key's bit (0 for
/// none).
std::uint32_t KEY_resetFirstKey(std::span<TimedKey> held, timeval& total);
