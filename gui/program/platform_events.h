// What the event manager reports (headset, dock, USB, AC adapter, charging, configuration), turned into prompts, LED
// states and audio routes. Events arrive on the library's receiver thread, at any time from the start of the program.
#pragma once

struct EvqMsg;

/// Subscribes eventHandler to the classes it knows.
void GUI_subscribeToEvents();
/// Handles one event. Returns 0.
int eventHandler(EvqMsg* event);

/// Sets the log mask from the level that the settings give this program.
void GUI_applySyslogLevel();
/// Loads the ring lists when their files have changed since the last call. For the GUI thread.
void GUI_reloadChangedRingLists();
