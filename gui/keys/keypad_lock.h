// The keypad lock: set by a long press, from the idle screen, or by itself after the configured idle time.
#pragma once

/// Counts an idle second, and locks the keypad when the configured number is reached. Once a second.
void GUI_checkAutoKeypadLock();
/// Locks or unlocks the keypad and says so on the screen. Returns 0, or -1 when the state could not be stored.
int GUI_setKeypadLockState(bool locked);
