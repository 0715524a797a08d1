// What the screen's owner does once a second: watchdog, screen saver, idle page, battery, long presses, prompt
// lifetimes, a deferred pushed object and the automatic keypad lock (gui/keys/keypad_lock.h). The tick itself,
// GUI_oneSecondTick, is declared for the browser in gui/markup/browser.h and defined here.
#pragma once

#include <string_view>

/// Feeds the watchdog and runs the screen saver. Returns whether the idle page is due.
bool GUI_checkIdleTimers();

/// Keeps a pushed object, in place of any earlier one, until the telephone is idle; an empty text only drops
/// the earlier one. For any thread.
void GUI_deferPushedObject(std::string_view object);
