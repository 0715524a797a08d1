// Signals and the end of the process.
//
// The signals that the program acts on are blocked in every thread and taken one at a time by the Entry thread, so
// what they do runs as ordinary code and may lock, draw and log.
#pragma once

/// Blocks the signals. Called before any thread is started, since threads inherit the mask.
void GUI_holdSignals();
/// Waits for a signal and acts on it. For the Entry thread.
void GUI_serveSignal();
/// SIGHUP reports the thread ids, SIGTERM ends the process; in the second build SIGUSR2 ends the workers.
void GUI_onSignal(int signal);

/// Shows the shutdown picture unless the charging display is up, closes the GUI queue and removes the GUI block.
void GUI_shutdownCleanup();
/// Ends the process without running destructors, whose objects the other threads are still using.
[[noreturn]] void GUI_exit(int status);
/// Logs a reason for rebooting and ends the process with status 1.
[[noreturn]] void GUI_exitForReboot(int reason);
/// Removes the GUI block and ends the process with status 0.
[[noreturn]] void GUI_removeBlockAndExit();
