// The four keys that do something else when they are held: power, # (keypad lock), * (vibrate) and 1 (voice mail).
// For the thread that owns the screen.
#pragma once

#include "gui/runtime/keys.h"

enum class LongPress { None, Power, KeypadLock, Vibrate, VoiceMail };

/// Stands in place of a message kind for "one step of time has passed".
constexpr int kLongPressTick = 0;

/// Takes all four keys to be up.
void GUI_resetLongPresses();
/// Notes a key going down or up, or counts a step for the held keys and returns the action that is due, once.
LongPress GUI_checkLongPress(int kind, Key key = {});
/// Carries an action out, where the telephone's state allows it. For the GUI thread.
void GUI_runLongPress(LongPress action);
