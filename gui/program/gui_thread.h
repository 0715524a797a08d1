// The GUI thread: its start, and its loop over the GUI queue. The steps are public so that tests, benchmarks and
// fuzzers can run the browser on their own thread: GUI_initScreenResources, GUI_useManualTicks, GUI_startGuiThread,
// GUI_beginGuiSession, then GUI_handleWaitingMessages after everything they post.
#pragma once

struct EvqMsg;

/// The thread's body.
void GUI_guiThread();

/// Loads what every screen needs: the device name, the default font and the settings cache.
void GUI_initScreenResources();
/// Creates the shared blocks, sets the charging LED, and starts the browser, the phrases and the font.
void GUI_startGuiThread();
/// Opens the GUI queue and requests the idle application and the start-up card.
void GUI_beginGuiSession();

/// Handles one frame of the GUI queue, whoever sent it.
void GUI_handleFrame(const EvqMsg& frame);
/// Handles what is in the GUI queue, and what that queues in turn, until it is empty. Returns the number of frames.
int GUI_handleWaitingMessages();
