// The browser's clocks: the one-second ticker, which is also the watchdog, the tenth-second ticker, which runs only
// while something animates, and periodic timers on the library's timer service.
#pragma once

struct GuiTimer;

using GuiTimerCallback = void (*)(GuiTimer* timer, int code, void* user);

/// A timer that is not set up yet. Timers live as long as the process.
GuiTimer* GUI_newTimer();
/// Sets a timer up to call `callback` every `periodMs` once it is started; for a ticker, starts its thread.
void GUI_setupTimer(GuiTimer* timer, int periodMs, GuiTimerCallback callback, int code, void* user);
/// Starts a timer; null is ignored.
void GUI_startTimer(GuiTimer* timer);
/// Stops a timer; null is ignored.
void GUI_stopTimer(GuiTimer* timer);
/// Calls a timer's callback.
void GUI_timerExpired(GuiTimer* timer);
/// A timer callback that sends `code` to the GUI queue, with the number in `user` as the data word.
void GUI_timerToQueue(GuiTimer* timer, int code, void* user);

/// Creates the two tickers and their threads. Later calls do nothing.
void GUI_startTickers();
/// Makes GUI_startTickers start no threads, for a caller that sends the tick messages itself.
void GUI_useManualTicks();
/// Starts the ticker that sends this message kind; any other kind does nothing.
void GUI_startTicker(int kind);
/// Stops the ticker that sends this message kind; any other kind does nothing.
void GUI_stopTicker(int kind);
/// Whether the ticker that sends this message kind runs.
bool GUI_isTickerRunning(int kind);

/// Tells the watchdog that the screen's owner has done its one-second housekeeping. Only that housekeeping calls it:
/// any other sign of life would keep a thread alive whose ticks are lost or left unhandled.
void GUI_feedWatchdog();
