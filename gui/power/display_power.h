// The display's power states and the time of the user's last activity, which drives the screen saver. For any thread.
#pragma once

enum class DisplayPower { On = 0, Off = 1, Inactive = 2 };

/// Enters a state. DisplayPower::On also counts as activity.
void GUI_setDisplayPower(DisplayPower state);
/// Whether the display is off or inactive.
bool GUI_isDisplayOff();
/// Wakes the display when it is off.
void GUI_wakeDisplayIfOff();
/// Counts one more second of a display that is off; the tenth makes the user interface inactive.
void GUI_countDisplayOffSecond();

/// The system clock, in seconds, at the last activity.
int GUI_lastActivityTime();
/// Sets the time of the last activity.
void GUI_setLastActivityTime(int seconds);
/// Makes the present moment the time of the last activity.
void GUI_noteActivity();

/// Logs the battery level with the time of day, and asks the battery monitor for a fresh one.
void GUI_logBatteryCheck();
