/*
 * Keeps a fixed table of threads, indexed by GuiThread, and lets them be ended cooperatively. A
 * started thread records its id, runs its body, clears its running flag and wakes the Entry
 * thread. A mark set from a signal handler is seen by the waiting functions, which then return
 * early so that the body can return by itself.
 */
#include "gui/threads/threads.h"

#include "base/clock.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <syslog.h>
#include <unistd.h>
#include <utility>

namespace {

struct ThreadSlot {
    const char* name;
    std::atomic<int> id{0};
    std::atomic<bool> running{false};
    void (*body)() = nullptr;
    std::optional<pthread_t> handle{};  ///< under `handleLock`
};

/// In the order of GuiThread. Scripts read the report, so the names stay as they are spelt.
std::array<ThreadSlot, 9> slots{{
    {"Entry"},
    {"Keypad"},
    {"Charing"},
    {"Main"},
    {"EXE"},
    {"GUI"},
    {"HTTP"},
    {"Timer1"},
    {"Timer2"},
}};
std::mutex handleLock;

thread_local bool mayBeEnded = false;
// Per thread, so a handler marks just the thread it runs on; volatile sig_atomic_t makes that
// write valid inside a handler.
thread_local volatile std::sig_atomic_t toldToEnd = 0;

ThreadSlot& slotOf(GuiThread thread)
{
    return slots[static_cast<std::size_t>(thread)];
}

int ownThreadId()
{
    return static_cast<int>(syscall(SYS_gettid));
}

void* runThread(void* argument)
{
    ThreadSlot& slot = *static_cast<ThreadSlot*>(argument);
    slot.id = ownThreadId();
    slot.body();
    if (toldToEnd)
        plat_log(LOG_ERR, "SIGUSR1=>pid %d\n", slot.id.load());
    // Cleared before the signal, so that the Entry thread finds it false when it wakes.
    slot.running = false;
    GUI_signalThread(GuiThread::Entry, kEntryWakeSignal);
    return nullptr;
}

/// The calling thread's signal mask at a safe point.
sigset_t safePointMask()
{
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    if (mayBeEnded)
        sigdelset(&mask, SIGUSR1);
    return mask;
}

/// One ppoll, which opens the mask and waits in a single step, so that a signal cannot fall between the two. A thread
/// that is never ended keeps its mask, and is spared the call that reads it.
int pollUntil(pollfd& watched, std::optional<std::int64_t> deadlineUs)
{
    // A deadline already passed gives 0, not a negative time, which ppoll rejects: deadline
    // 5000000 at time 5200000 waits 0.
    const timespec left = timespecOfUs(deadlineUs ? std::max<std::int64_t>(*deadlineUs - monotonicUs(), 0) : 0);
    if (!mayBeEnded)
        return ppoll(&watched, 1, deadlineUs ? &left : nullptr, nullptr);
    const sigset_t mask = safePointMask();
    return ppoll(&watched, 1, deadlineUs ? &left : nullptr, &mask);
}

}  // namespace

void GUI_startThread(GuiThread thread, void (*body)())
{
    const std::lock_guard lock(handleLock);
    ThreadSlot& slot = slotOf(thread);
    slot.body = body;
    // Set before the thread exists; set afterwards, it could overwrite the false of a body that
    // returned at once.
    slot.running = true;
    // The lock is held until the handle is written, so GUI_signalThread cannot read it half made.
    if (pthread_create(&slot.handle.emplace(), nullptr, runThread, &slot) != 0) {
        plat_log(LOG_ERR, "Cannot start the %s thread\n", slot.name);
        std::abort();
    }
}

bool GUI_isThreadRunning(GuiThread thread)
{
    return slotOf(thread).running;
}

void GUI_signalThread(GuiThread thread, int signal)
{
    const std::lock_guard lock(handleLock);
    if (const auto handle = slotOf(thread).handle)
        pthread_kill(*handle, signal);
}

void GUI_joinThread(GuiThread thread)
{
    std::unique_lock lock(handleLock);
    // Taking the handle out makes a second join do nothing. The lock must be released before
    // waiting, because the ending thread needs it for its own GUI_signalThread call.
    const auto handle = std::exchange(slotOf(thread).handle, std::nullopt);
    lock.unlock();
    if (handle)
        pthread_join(*handle, nullptr);
}

void GUI_noteThreadStart(GuiThread thread)
{
    const std::lock_guard lock(handleLock);
    slotOf(thread).id = ownThreadId();
    slotOf(thread).handle = pthread_self();
}

void GUI_logThreadIds()
{
    for (const ThreadSlot& slot : slots)
        plat_log(LOG_ERR, "%s:%d\n", slot.name, slot.id.load());
}

int GUI_threadId(GuiThread thread)
{
    return slotOf(thread).id;
}

const char* GUI_threadNameOfId(int id)
{
    const auto* slot = std::ranges::find(slots, id, [](const ThreadSlot& each) { return each.id.load(); });
    // Slots not started hold id 0, so without the test an id of 0 would match one of them.
    return id > 0 && slot != slots.end() ? slot->name : nullptr;
}

void GUI_allowThreadEnd()
{
    mayBeEnded = true;
}

void GUI_markThreadToEnd()
{
    toldToEnd = 1;
}

bool GUI_threadMustEnd()
{
    if (mayBeEnded && !toldToEnd) {  // opening the mask for a moment delivers a signal that is pending
        const sigset_t open = safePointMask();
        sigset_t usual;
        pthread_sigmask(SIG_SETMASK, &open, &usual);
        pthread_sigmask(SIG_SETMASK, &usual, nullptr);
    }
    return toldToEnd != 0;
}

bool GUI_waitForDescriptor(int fd, short events, std::chrono::milliseconds limit)
{
    // The deadline is fixed once, so interruptions do not lengthen the wait: 250 ms from time
    // 1000000 ends at 1250000 however often the loop repeats. A negative limit means no deadline.
    const auto deadlineUs = limit.count() < 0 ? std::nullopt : std::optional(monotonicUs() + limit.count() * kUsPerMs);
    pollfd watched{fd, events, 0};
    while (!GUI_threadMustEnd()) {
        const int ready = pollUntil(watched, deadlineUs);
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
    return false;
}

bool GUI_sleep(std::chrono::milliseconds time)
{
    // ppoll ignores descriptor -1, which leaves a pure timeout. Negative times become zero, since
    // below zero would wait for ever.
    GUI_waitForDescriptor(-1, 0, std::max(time, std::chrono::milliseconds::zero()));
    return !GUI_threadMustEnd();
}
