// The process's interval timer and the thread that serves it. TM_Enable_Timer and its kin are the public half.
#pragma once

/// Starts the thread, which calls `onExpiry` whenever the interval has run out. Nothing happens when it runs already.
bool startIntervalThread(void (*onExpiry)());

/// Disarms the timer and ends the thread.
void stopIntervalThread();
