#include "lib5183/src/interval_timer.h"

#include "base/clock.h"
#include "base/scope.h"
#include "lib5183/timer_service.h"
#include "lib5183/utilities.h"

#include <csignal>
#include <semaphore.h>
#include <sys/time.h>

namespace {

sem_t msq_count;  // posted for each arming request and each SIGALRM
void (*expiryHandler)();

Mutex intervalMutex;  // guards what follows
uint32_t gTMInterval = 0;
TimeValue gTMTimeVal;
bool armingRequested = false;
bool running = false;
pthread_t serviceThread;

void onAlarm(int /*signal*/)
{
    const int cause = errno;
    sem_post(&msq_count);
    errno = cause;
}

void program(uint32_t ms)
{
    itimerval timer = {};
    timer.it_value.tv_sec = static_cast<time_t>(ms / kMsPerSecond);
    timer.it_value.tv_usec = static_cast<suseconds_t>(ms % kMsPerSecond * kUsPerMs);
    setitimer(ITIMER_REAL, &timer, nullptr);
}

bool hasRunOut()
{
    itimerval timer = {};
    getitimer(ITIMER_REAL, &timer);
    return !timerisset(&timer.it_value);
}

enum class Wake { Nothing, Expired, Stop };

/// Finds out why the thread woke. The kernel is asked, so that a signal left over from an earlier arming is harmless.
Wake serveWakeUp()
{
    const std::lock_guard guard(intervalMutex);
    if (!running || !pthread_equal(serviceThread, pthread_self()))
        return Wake::Stop;
    if (std::exchange(armingRequested, false)) {
        program(gTMInterval);
        lib_getSystemClock(&gTMTimeVal);
        return Wake::Nothing;
    }
    if (gTMInterval == 0 || !hasRunOut())
        return Wake::Nothing;
    gTMInterval = 0;
    return Wake::Expired;
}

void* serve(void* /*unused*/)
{
    for (Wake wake = Wake::Nothing; wake != Wake::Stop; wake = serveWakeUp()) {
        if (wake == Wake::Expired)
            expiryHandler();
        retryOnSignal([] { return sem_wait(&msq_count); });
    }
    return nullptr;
}

}  // namespace

bool startIntervalThread(void (*onExpiry)())
{
    const std::lock_guard guard(intervalMutex);
    gTMInterval = 0;
    lib_getSystemClock(&gTMTimeVal);
    if (running)
        return true;
    if (!expiryHandler) {
        expiryHandler = onExpiry;
        sem_init(&msq_count, 0, 0);
    }
    struct sigaction action = {};
    action.sa_handler = onAlarm;
    action.sa_flags = SA_RESTART;
    running = sigaction(SIGALRM, &action, nullptr) == 0 && pthread_create(&serviceThread, nullptr, serve, nullptr) == 0;
    return running;
}

void stopIntervalThread()
{
    pthread_t thread = {};
    {
        const std::lock_guard guard(intervalMutex);
        if (!std::exchange(running, false))
            return;
        gTMInterval = 0;
        program(0);
        thread = serviceThread;
    }
    sem_post(&msq_count);
    if (pthread_equal(thread, pthread_self()))
        pthread_detach(thread);
    else
        pthread_join(thread, nullptr);
}

void TM_Enable_Timer(uint32_t ms)
{
    const std::lock_guard guard(intervalMutex);
    gTMInterval = ms;
    lib_getSystemClock(&gTMTimeVal);
    armingRequested = true;
    if (running)
        sem_post(&msq_count);
}

uint32_t TM_Adjust_Timer(uint32_t ms)
{
    if (ms < getRemainingTime())
        TM_Enable_Timer(ms);
    return ms;
}

uint32_t TM_Read_Timer(void)
{
    return getRemainingTime();
}

uint32_t getRemainingTime(void)
{
    const std::lock_guard guard(intervalMutex);
    TimeValue now = {};
    lib_getSystemClock(&now);
    const int64_t microseconds =
        (int64_t{now.seconds} - gTMTimeVal.seconds) * kUsPerSecond + now.microseconds - gTMTimeVal.microseconds;
    const int64_t elapsed = microseconds / kUsPerMs;
    return microseconds < 0 || elapsed >= gTMInterval ? 0 : gTMInterval - static_cast<uint32_t>(elapsed);
}

void setGSetITimer(void)
{
    const std::lock_guard guard(intervalMutex);
    lib_getSystemClock(&gTMTimeVal);
}
