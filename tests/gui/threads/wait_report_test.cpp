#include "base/scope.h"
#include "gui/runtime/pool.h"
#include "gui/threads/wait_report.h"
#include "lib5183/fifo.h"
#include "tests/support/root_test.h"

#include <future>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

/// Runs a body on a thread that reports under a name, as the program's own threads do.
std::jthread namedThread(GuiThread name, std::function<void()> body)
{
    std::promise<void> noted;
    auto started = noted.get_future();
    std::jthread thread([name, body = std::move(body), noted = std::move(noted)]() mutable {
        GUI_noteThreadStart(name);
        noted.set_value();
        body();
    });
    started.wait();
    return thread;
}

/// A thread that waits for a lock names it, and the thread that holds it, and what that one waits for.
class WaitReportTest : public RootTest {};

TEST_F(WaitReportTest, AStuckThreadSaysWhatItWaitsForAndWhoHoldsIt)
{
    const UniqueFd queue(fifoCreate("/var/tmp/queue"));
    std::promise<void> locked;
    auto isLocked = locked.get_future();
    const std::jthread holder = namedThread(GuiThread::Http, [&] {
        const ListLock lock;
        locked.set_value();
        EvqMsg* frame = nullptr;
        fifoRead(queue.get(), &frame, FIFO_WAIT);
        evqMsgFree(frame);
    });
    isLocked.wait();
    const std::jthread waiter = namedThread(GuiThread::Gui, [] { const ListLock lock; });
    const ScopeExit release([&] { fifoSend(queue.get(), 1, 0, nullptr, 0); });  // before the threads are joined

    ASSERT_TRUE(waitFor([] { return GUI_describeWait(GuiThread::Http).starts_with("in "); }));
    if (const std::string wait = GUI_describeWait(GuiThread::Http); wait.starts_with("in system call "))
        GTEST_SKIP() << "The kernel counts this thread's system calls by another machine's numbers, as under an "
                        "emulator: "
                     << wait;
    const char* expected = "in futex on the list lock, held by HTTP in poll on /var/tmp/queue";
    EXPECT_TRUE(waitFor([&] { return GUI_describeWait(GuiThread::Gui) == expected; }))
        << GUI_describeWait(GuiThread::Gui);
    EXPECT_EQ(GUI_describeWait(GuiThread::Http), "in poll on /var/tmp/queue");
}

}  // namespace
