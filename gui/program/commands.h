// The commands of the GUI queue: the kinds above the browser's input, most of them sent by other processes.
#pragma once

struct EvqMsg;

/// Carries a command out on the GUI thread. An unknown kind, or a frame too short for its kind, is dropped.
void GUI_handleCommand(const EvqMsg& frame);
/// Hands a battery reading to the battery monitor. For the thread that owns the screen.
void GUI_takeBatteryReading(const EvqMsg& frame);
/// Loads the phrase file, the dictionary and the keypad maps of the user's language.
void GUI_loadLanguageFiles();
