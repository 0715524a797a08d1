#include "gui/runtime/timers.h"

#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/threads/threads.h"
#include "lib5183/gui_messages.h"
#include "lib5183/timer_service.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <syslog.h>

struct GuiTimer {
    TmTimer block{};
    GuiTimerCallback callback = nullptr;
    int periodMs = 0;
    int code = 0;
    void* user = nullptr;
};

namespace {

constexpr int kWatchdogSeconds = 10;

struct Ticker {
    const char* taskName;
    GuiThread thread;
    int kind;
    int periodMs;
    bool running;  ///< under `lock`
    GuiTimer timer{};
    std::mutex lock{};
    std::condition_variable started{};
};

struct Timers {
    std::array<Ticker, 2> tickers{{
        {"onesectr", GuiThread::Timer1, GUI_MSG_SECOND_TICK, 1000, true},
        {"onetentr", GuiThread::Timer2, GUI_MSG_TENTH_TICK, 100, false},
    }};
    std::list<GuiTimer> others;
    std::atomic<bool> tickersCreated{false};
    std::atomic<int> unfedSeconds{0};
};

/// Never destroyed: the tick threads use it until the process is gone.
Timers& timers()
{
    static auto* const instance = new Timers;
    return *instance;
}

Ticker* tickerOf(const GuiTimer* timer)
{
    auto* ticker = std::ranges::find(timers().tickers, timer, [](const Ticker& each) { return &each.timer; });
    return ticker == timers().tickers.end() ? nullptr : ticker;
}

GuiTimer* timerOfKind(int kind)
{
    auto* ticker = std::ranges::find(timers().tickers, kind, &Ticker::kind);
    return ticker == timers().tickers.end() ? nullptr : &ticker->timer;
}

void countWatchdogSecond()
{
    if (++timers().unfedSeconds <= kWatchdogSeconds)
        return;
    plat_log(LOG_ERR, "Stuck(%s)\n", GUI_describeProgress().c_str());
    std::abort();
}

void waitUntilRunning(Ticker& ticker)
{
    std::unique_lock lock(ticker.lock);
    ticker.started.wait(lock, [&] { return ticker.running; });
}

/// A tick that falls due after its ticker was stopped is not sent, so that no tick follows GUI_stopTicker: the tick
/// is sent under the lock that the stop takes.
void tickUnlessStopped(Ticker& ticker)
{
    const std::lock_guard lock(ticker.lock);
    if (!ticker.running)
        return;
    GUI_timerExpired(&ticker.timer);
    if (ticker.kind == GUI_MSG_SECOND_TICK)
        countWatchdogSecond();
}

void* runTicker(void* argument)
{
    Ticker& ticker = *static_cast<Ticker*>(argument);
    GUI_noteThreadStart(ticker.thread);
    for (;;) {
        waitUntilRunning(ticker);
        // Measured on the monotonic clock, so that setting the time neither stalls the ticks nor trips the watchdog.
        GUI_sleep(std::chrono::milliseconds(ticker.periodMs));
        tickUnlessStopped(ticker);
    }
}

void onServiceTimer(std::uintptr_t id)
{
    GUI_timerExpired(reinterpret_cast<GuiTimer*>(id));  // NOLINT(performance-no-int-to-ptr): the service's id is a word
}

void startServiceTimer(GuiTimer& timer)
{
    static std::once_flag service;
    std::call_once(service, TM_Initialize);
    const auto period = static_cast<std::uint32_t>(timer.periodMs);
    const auto id = reinterpret_cast<std::uintptr_t>(&timer);
    TM_Create_Timer(&timer.block, "GUITmr", onServiceTimer, id, period, period, TM_DISABLE);
}

void setRunning(GuiTimer* timer, bool running)
{
    if (Ticker* ticker = tickerOf(timer)) {
        const std::lock_guard lock(ticker->lock);
        ticker->running = running;
        ticker->started.notify_one();
    } else if (timer) {
        TM_Control_Timer(&timer->block, running ? TM_ENABLE : TM_DISABLE);
    }
}

}  // namespace

GuiTimer* GUI_newTimer()
{
    return &timers().others.emplace_back();
}

void GUI_setupTimer(GuiTimer* timer, int periodMs, GuiTimerCallback callback, int code, void* user)
{
    timer->callback = callback;
    timer->periodMs = periodMs;
    timer->code = code;
    timer->user = user;
    if (Ticker* ticker = tickerOf(timer))
        SpawnTaskEx(ticker->taskName, runTicker, 0, 0, 0, 0, ticker);
    else
        startServiceTimer(*timer);
}

void GUI_startTimer(GuiTimer* timer)
{
    setRunning(timer, true);
}

void GUI_stopTimer(GuiTimer* timer)
{
    setRunning(timer, false);
}

void GUI_timerExpired(GuiTimer* timer)
{
    if (timer->callback)
        timer->callback(timer, timer->code, timer->user);
}

void GUI_timerToQueue(GuiTimer* /*timer*/, int code, void* user)
{
    GUI_sendMessage(code, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(user)));
}

void GUI_startTickers()
{
    if (timers().tickersCreated.exchange(true))
        return;
    for (Ticker& ticker : timers().tickers)
        GUI_setupTimer(&ticker.timer, ticker.periodMs, GUI_timerToQueue, ticker.kind, nullptr);
}

void GUI_useManualTicks()
{
    timers().tickersCreated = true;
}

void GUI_startTicker(int kind)
{
    GUI_startTimer(timerOfKind(kind));
}

void GUI_stopTicker(int kind)
{
    GUI_stopTimer(timerOfKind(kind));
}

bool GUI_isTickerRunning(int kind)
{
    Ticker* ticker = tickerOf(timerOfKind(kind));
    if (!ticker)
        return false;
    const std::lock_guard lock(ticker->lock);
    return ticker->running;
}

void GUI_feedWatchdog()
{
    timers().unfedSeconds = 0;
}
