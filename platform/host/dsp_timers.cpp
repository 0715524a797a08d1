// The DSP driver's timers on a development machine. They live in the calling process, which has one queue at a time.
#include "base/clock.h"
#include "base/scope.h"
#include "platform/devices.h"
#include "platform/host/host.h"

#include <algorithm>
#include <array>
#include <sys/stat.h>

namespace {

/// How often a waiting thread looks whether the device's file was removed, which stands for a hang-up.
constexpr std::int64_t kHangUpCheckMs = 100;

// A slot is free while `used` is false. A timer that was added but never set is used and not
// running, so it cannot fire.
struct Timer {
    bool used, running;
    DspTimerRegistration registration;
    std::int64_t dueMs;
    std::int32_t periodMs;
};

Mutex mutex;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
std::array<Timer, 64> timers;
std::int32_t queueId;  // 0 while there is none
// Counts up with each new queue, so a thread still waiting on a deleted queue does not take the
// next one for its own.
std::int32_t queuesMade;

int invalid()
{
    errno = EINVAL;
    return -1;
}

std::int32_t idOf(const Timer& timer)
{
    // One more than the slot's index: the ids run from 1 to 64, and 0 names no timer.
    return static_cast<std::int32_t>(&timer - timers.data()) + 1;
}

Timer* findTimer(std::intptr_t id)
{
    return id >= 1 && id <= std::ssize(timers) && timers[id - 1].used ? &timers[id - 1] : nullptr;
}

int addTimer(DspTimerRegistration& registration)
{
    const auto free = std::ranges::find(timers, false, &Timer::used);
    if (free == timers.end() || queueId == 0 || registration.queueId != queueId)
        return invalid();
    *free = {true, false, registration, 0, 0};
    // This word brings the caller's record in and takes the timer's id out. The slot copied the
    // record above, before it is overwritten here, and fire hands that copy back.
    registration.recordThenTimerId = idOf(*free);
    return 0;
}

int deleteTimer(Timer* timer)
{
    if (!timer)
        return invalid();
    *timer = {};
    return 0;
}

int setTimer(const DspTimerProgram& program)
{
    Timer* timer = findTimer(program.timerId);
    if (!timer)
        return invalid();
    timer->running = program.enable != 0;
    // Set at 1000 with a one-shot time of 50 and a period of 20, a timer is due at 1050, 1070 and
    // 1090. With both at 0 it is due at once and fires one time.
    timer->dueMs = monotonicMs() + (program.oneShotMs > 0 ? program.oneShotMs : program.periodMs);
    timer->periodMs = program.periodMs;
    return 0;
}

void fire(Timer& timer, DspTimerFiring& firing)
{
    const DspTimerRegistration& words = timer.registration;
    firing = {words.callback, words.argument, idOf(timer), words.recordThenTimerId, 0};
    timer.running = timer.periodMs > 0;
    // Counts from the due time and not from now, so a late waiter causes no drift. Due at 100 with
    // a period of 20 and collected at 145, it fires for 100, 120 and 140 without a wait between.
    timer.dueMs += timer.periodMs;
}

bool isHungUp(int fd)
{
    struct stat status = {};
    // An open descriptor keeps a removed file alive, so fstat still succeeds and the link count
    // tells.
    return fstat(fd, &status) == 0 && status.st_nlink == 0;
}

// The caller holds the mutex. The wait releases it meanwhile, so the queue and timers must be
// looked at afresh afterwards.
void sleepUntil(std::int64_t ms)
{
    const timespec deadline = timespecOfUs(ms * kUsPerMs);
    // A cancelled thread would keep the mutex, since the library has no unwinding clean-ups.
    int previous = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous);
    pthread_cond_clockwait(&changed, mutex.native(), CLOCK_MONOTONIC, &deadline);
    pthread_setcancelstate(previous, nullptr);
}

int waitForFiring(int fd, DspTimerFiring& firing)
{
    const auto wanted = static_cast<std::int32_t>(firing.queueIdThenCallback);
    while (queueId != 0 && queueId == wanted) {
        if (isHungUp(fd)) {
            firing.status = kDspHungUp;
            return wanted;
        }
        // Stopped timers rank last. When none runs this is the first slot, so `running` is checked
        // again below.
        Timer& next =
            *std::ranges::min_element(timers, {}, [](const Timer& t) { return t.running ? t.dueMs : INT64_MAX; });
        if (next.running && next.dueMs <= monotonicMs()) {
            fire(next, firing);
            return wanted;
        }
        sleepUntil(std::min(next.running ? next.dueMs : INT64_MAX, monotonicMs() + kHangUpCheckMs));
    }
    return invalid();
}

}  // namespace

int host_dspRequest(int fd, unsigned long request, void* argument)
{
    const std::lock_guard lock(mutex);
    // Woken waiters need the mutex, so they see the state only after this request has changed it.
    pthread_cond_broadcast(&changed);
    switch (request) {
    case kDspAddQueue: return queueId = ++queuesMade;
    case kDspDeleteQueue: timers = {}; return queueId = 0;
    case kDspAddTimer: return addTimer(*static_cast<DspTimerRegistration*>(argument));
    // Here the argument is the id itself, not a pointer.
    case kDspDeleteTimer: return deleteTimer(findTimer(reinterpret_cast<std::intptr_t>(argument)));
    case kDspSetTimer: return setTimer(*static_cast<DspTimerProgram*>(argument));
    case kDspWaitTimer: return waitForFiring(fd, *static_cast<DspTimerFiring*>(argument));
    default: return invalid();
    }
}
