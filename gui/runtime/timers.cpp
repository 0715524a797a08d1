#include "gui/runtime/timers.h"

#include "base/clock.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/threads/threads.h"
#include "gui/threads/wait_report.h"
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

void countWatchdogSeconds(int seconds)
{
    if ((timers().unfedSeconds += seconds) <= kWatchdogSeconds)
        return;
    // Where the GUI thread waits, so that the line explains itself.
    plat_log(LOG_ERR, "Stuck(%s) %s\n", GUI_describeProgress().c_str(), GUI_describeWait(GuiThread::Gui).c_str());
    std::abort();
}

/// Whether the ticker had to wait, stopped, before it ran.
bool waitUntilRunning(Ticker& ticker)
{
    std::unique_lock lock(ticker.lock);
    const bool stopped = !ticker.running;
    ticker.started.wait(lock, [&] { return ticker.running; });
    return stopped;
}

/// A tick that falls due after its ticker was stopped is not sent, so that no tick follows GUI_stopTicker: the tick
/// is sent under the lock that the stop takes. The watchdog counts the periods first, so that a send that waits
/// cannot hold it back.
void tickUnlessStopped(Ticker& ticker, int periods)
{
    const std::lock_guard lock(ticker.lock);
    if (!ticker.running)
        return;
    if (ticker.kind == GUI_MSG_SECOND_TICK)
        countWatchdogSeconds(periods);
    GUI_timerExpired(&ticker.timer);
}

/// The ticks keep to a schedule on the monotonic clock, so that setting the time neither stalls them nor trips the
/// watchdog. The periods that a slow send took count as passed, but only one tick is sent for them.
void* runTicker(void* argument)
{
    Ticker& ticker = *static_cast<Ticker*>(argument);
    GUI_noteThreadStart(ticker.thread);
    const std::int64_t periodUs = ticker.periodMs * kUsPerMs;
    std::int64_t dueUs = monotonicUs();
    for (;;) {
        if (waitUntilRunning(ticker))
            dueUs = monotonicUs();
        dueUs += periodUs;
        GUI_sleep(std::chrono::milliseconds((dueUs - monotonicUs() + kUsPerMs - 1) / kUsPerMs));
        const int periods = 1 + static_cast<int>(std::max<std::int64_t>(monotonicUs() - dueUs, 0) / periodUs);
        dueUs += (periods - 1) * periodUs;
        tickUnlessStopped(ticker, periods);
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
