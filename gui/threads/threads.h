// The program's threads: starting them, their ids for the SIGHUP report, and the safe points at which one can be ended.
//
// The second build ends its workers with SIGUSR1 whenever the telephone powers down to the charger. The signal is held
// back except inside the functions here, so a worker waits only through them (or briefly), and returns from its body
// when told to. In the primary build no thread is ever told to end.
#pragma once

#include <chrono>
#include <csignal>

/// Ends the Entry thread's wait for a signal and does nothing else.
constexpr int kEntryWakeSignal = SIGURG;

enum class GuiThread { Entry, Keypad, Charging, Main, Push, Gui, Http, Timer1, Timer2 };

/// Starts a thread under its name. When its body returns, the Entry thread is woken.
void GUI_startThread(GuiThread thread, void (*body)());
/// Whether a thread was started and its body has not returned.
bool GUI_isThreadRunning(GuiThread thread);
/// Sends a signal to a thread that was started and has not been joined.
void GUI_signalThread(GuiThread thread, int signal);
/// Waits until a thread has ended, if it was started.
void GUI_joinThread(GuiThread thread);

/// Records the calling thread's id under its name; for the threads that GUI_startThread does not start.
void GUI_noteThreadStart(GuiThread thread);
/// Writes the nine thread ids to the log; 0 for a thread that has not started.
void GUI_logThreadIds();
/// The kernel's id of a thread; 0 before it starts.
int GUI_threadId(GuiThread thread);
/// The name under which the thread of a kernel's id reports, or null when it is none of the nine.
const char* GUI_threadNameOfId(int id);

/// Lets SIGUSR1 reach the calling thread at its safe points.
void GUI_allowThreadEnd();
/// Makes GUI_threadMustEnd true for the calling thread. Safe in a signal handler.
void GUI_markThreadToEnd();
/// Whether the calling thread has been told to end.
bool GUI_threadMustEnd();

constexpr std::chrono::milliseconds kWaitForever{-1};

/// Waits for poll `events` on a descriptor. False when the time ran out or the calling thread must end.
bool GUI_waitForDescriptor(int fd, short events, std::chrono::milliseconds limit);
/// Sleeps. False when it was cut short because the calling thread must end.
bool GUI_sleep(std::chrono::milliseconds time);
