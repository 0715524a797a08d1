// What the screen's owner does once a second: watchdog, screen saver, idle page, battery, long presses, prompt
// lifetimes, a deferred pushed object and the automatic keypad lock (gui/keys/keypad_lock.h).
#pragma once

#include <string_view>

/// The GUI thread's housekeeping.
void GUI_oneSecondTick();
/// Feeds the watchdog and runs the screen saver. Returns whether the idle page is due.
bool GUI_checkIdleTimers();

/// Keeps a pushed object, in place of any earlier one, until the telephone is idle; an empty text only drops
/// the earlier one. For any thread.
void GUI_deferPushedObject(std::string_view object);
