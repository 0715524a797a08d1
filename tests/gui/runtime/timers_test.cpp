#include "gui/runtime/queue.h"
#include "gui/runtime/timers.h"
#include "tests/support/root_test.h"

#include <atomic>

namespace {

class TimersTest : public RootTest {
protected:
    /// The tickers live as long as the process; stopped, they send nothing into the queue of a later test.
    ~TimersTest() override
    {
        GUI_stopTicker(GUI_MSG_SECOND_TICK);
        GUI_stopTicker(GUI_MSG_TENTH_TICK);
        GUI_closeGuiQueue();
    }
};

int nextKind()
{
    return GUI_frameKind(*GUI_waitForFrame(GUI_queue()));
}

TEST_F(TimersTest, TheTenthTickerRunsOnlyOnRequest)
{
    GUI_openGuiQueue();
    GUI_startTickers();
    GUI_startTickers();
    GUI_startTicker(GUI_MSG_TENTH_TICK + 1);
    EXPECT_FALSE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
    GUI_startTicker(GUI_MSG_SECOND_TICK);  // it runs from its creation, but an earlier test may have stopped it
    EXPECT_EQ(nextKind(), GUI_MSG_SECOND_TICK);

    GUI_stopTicker(GUI_MSG_SECOND_TICK);
    while (GUI_pollFrame(GUI_queue())) {
    }
    GUI_startTicker(GUI_MSG_TENTH_TICK);
    int seconds = 0;
    for (int tick = 0; tick < 25; ++tick)
        seconds += nextKind() == GUI_MSG_SECOND_TICK;
    EXPECT_EQ(seconds, 0) << "a tick that falls due after the stop is not sent";
}

TEST_F(TimersTest, OtherTimersRunOnTheTimerService)
{
    static std::atomic<int> sum;
    const auto add = [](GuiTimer*, int code, void* user) { *static_cast<std::atomic<int>*>(user) += code; };
    GuiTimer* timer = GUI_newTimer();
    GUI_setupTimer(timer, 10, add, 5, &sum);
    GUI_startTimer(timer);
    EXPECT_TRUE(waitFor([] { return sum >= 15; }));
    GUI_stopTimer(timer);
    GUI_stopTimer(nullptr);
}

}  // namespace
