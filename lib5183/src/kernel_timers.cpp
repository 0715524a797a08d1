#include "lib5183/kernel_timers.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <atomic>
#include <sched.h>
#include <syslog.h>

namespace {

constexpr int kPauseMicroseconds = 3000;
constexpr int kNiceness = -25;

/// A timer that the driver knows. The driver hands back 32-bit words, which cannot hold every machine's pointers and
/// may outlive the record, so a firing is looked up here by its timer id.
struct Registration {
    int32_t id;
    const KtmTimer* timer;
    KtmCallback callback;
    void* argument;
    Registration* next;
};

std::atomic<int> dspTimerFd = -1;
std::atomic<int> dspTimerQue = -1;
std::atomic<unsigned> exitCount = 0;  // a timer thread ends when this changes
pthread_t ktm_threadId;
Mutex registrationMutex;
Registration* registrations = nullptr;

template <typename Pointer>
uint32_t wordOf(Pointer pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

/// The link that leads to a timer's registration, or the list's last link. The caller holds the mutex.
Registration*& linkTo(int32_t id)
{
    Registration** link = &registrations;
    while (*link && (*link)->id != id)
        link = &(*link)->next;
    return *link;
}

/// The caller holds the mutex.
void dropRegistration(Registration*& link)
{
    if (link)
        free(std::exchange(link, link->next));
}

/// The registration of a timer that fired, unless it was deleted meanwhile.
std::optional<Registration> noteFiring(const DspTimerFiring& firing)
{
    const std::lock_guard guard(registrationMutex);
    const Registration* found = linkTo(firing.timerId);
    if (!found)
        return std::nullopt;
    if (found->timer->debug)
        plat_log(LOG_INFO, "KTM timedout: -%s- id %x cbFunc: %x\n", found->timer->name, firing.timerId,
                 firing.queueIdThenCallback);
    return *found;
}

/// Returns 0 or an errno.
int startTimerThread(bool realTime)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (realTime) {
        const sched_param priority = {sched_get_priority_min(SCHED_FIFO)};
        pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
        pthread_attr_setschedpolicy(&attributes, SCHED_FIFO);
        pthread_attr_setschedparam(&attributes, &priority);
    }
    const int result = pthread_create(&ktm_threadId, &attributes, KTMTimerThread, nullptr);
    pthread_attr_destroy(&attributes);
    return result;
}

void raisePriority()
{
    [[maybe_unused]] const int niceness = nice(kNiceness);  // refused without privileges, which only costs latency
    sched_param priority = {};
    sched_getparam(0, &priority);
    plat_log(LOG_INFO, "KTM thread running, pid=%d, priority %d\n\r", getpid(), priority.sched_priority);
}

}  // namespace

int KTM_Init(void)
{
    dspTimerFd = plat_open(kDspDevice, O_RDWR | O_NONBLOCK | FASYNC);
    if (dspTimerFd < 0)
        return -1;
    plat_log(LOG_INFO, "KTM_init() dspTimerFd: %d", dspTimerFd.load());
    int cause = startTimerThread(true);
    if (cause == EPERM)
        cause = startTimerThread(false);
    if (cause != 0) {
        plat_log(LOG_ERR, "Failed to create dsptimerthread, errno %d\n\r", cause);
        close(dspTimerFd.exchange(-1));
        return -1;
    }
    NU_Sleep_Usec(kPauseMicroseconds);
    return 0;
}

int KTM_exit(void)
{
    ++exitCount;
    KTM_DelTimerQue();
    UniqueFd(dspTimerFd.exchange(-1)).reset();
    const std::lock_guard guard(registrationMutex);
    while (registrations)
        dropRegistration(registrations);
    return 0;
}

void* KTMTimerThread(void* /*unused*/)
{
    const unsigned exitsAtStart = exitCount;
    if (dspTimerFd < 0)
        return nullptr;
    KTM_AddTimerQue();
    raisePriority();
    while (exitCount == exitsAtStart)
        KTM_WaitTimer();
    return nullptr;
}

int KTM_AddTimerQue(void)
{
    uint32_t scratch[4] = {};
    const int queue = plat_ioctl(dspTimerFd, kDspAddQueue, scratch);
    plat_log(LOG_INFO, "KTM_AddTimerQue ...%x \n", queue);
    dspTimerQue = queue;
    return 0;
}

int KTM_DelTimerQue(void)
{
    int32_t queue = dspTimerQue.exchange(-1);
    plat_log(LOG_INFO, "KTM_DelTimerQue ...%x \n", queue);
    plat_ioctl(dspTimerFd, kDspDeleteQueue, &queue);
    return 0;
}

int KTM_AddTimer(KtmTimer* timer, const char* name, int a, int b, KtmCallback callback, void* argument, int debug)
{
    if (!callback) {
        plat_log(LOG_WARNING, "addTimer: %s exit - no callback function defined\n", name ? name : "");
        return -1;
    }
    while (dspTimerQue < 0) {
        plat_log(LOG_WARNING, "addTimer waits KTM_Init() to complete\n");
        NU_Sleep_Usec(kPauseMicroseconds);
    }
    MallocPtr<Registration> registration(static_cast<Registration*>(malloc(sizeof(Registration))));
    if (!registration)
        return -1;
    DspTimerRegistration request = {wordOf(timer), dspTimerQue, wordOf(callback), a, b, wordOf(argument)};
    plat_log(LOG_INFO, "addTimer to dsp driver qid %x cbFunction %x \n", request.queueId, request.callback);
    const std::lock_guard guard(registrationMutex);
    const int result = plat_ioctl(dspTimerFd, kDspAddTimer, &request);
    copyText(timer->name, textView(name));
    timer->debug = debug != 0;
    timer->id = result < 0 ? -1 : static_cast<int32_t>(request.recordThenTimerId);
    plat_log(LOG_INFO, "addTimer -%s- to dsp driver, timer_id: %x \n", timer->name, timer->id);
    if (result >= 0) {
        *registration = {timer->id, timer, callback, argument, registrations};
        registrations = registration.release();
    }
    return result;
}

int KTM_SetTimer(const KtmTimer* timer, int oneShotMs, int period, int enable)
{
    if (timer->debug)
        plat_log(LOG_DEBUG, "KTM_SetTimer: timer_id: %x -%s- oneshot_time:%d %d en %d\n", timer->id, timer->name,
                 oneShotMs, period, enable);
    DspTimerProgram program = {timer->id, oneShotMs, period, enable & 1};
    return plat_ioctl(dspTimerFd, kDspSetTimer, &program);
}

int KTM_DelTimer(const KtmTimer* timer)
{
    plat_log(LOG_INFO, "delTimer to dsp driver, timer_id: %x: %s\n", timer->id, timer->name);
    const std::lock_guard guard(registrationMutex);
    dropRegistration(linkTo(timer->id));
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the driver takes the id in place of a pointer
    return plat_ioctl(dspTimerFd, kDspDeleteTimer, reinterpret_cast<void*>(static_cast<intptr_t>(timer->id)));
}

int KTM_WaitTimer(void)
{
    const int queue = dspTimerQue;
    DspTimerFiring firing = {static_cast<uint32_t>(queue), 0, 0, 0, 0};
    const int answered = plat_ioctl(dspTimerFd, kDspWaitTimer, &firing);
    if (answered < 0 || answered != queue) {
        plat_log(LOG_WARNING, "KTM timedout: unsolistic timer id %x cbFunc: %x\n", firing.timerId,
                 firing.queueIdThenCallback);
        // A real-time thread that spins on a failing driver would starve the whole telephone.
        if (answered < 0)
            NU_Sleep_Usec(kPauseMicroseconds);
        return -1;
    }
    if (firing.status == kDspHungUp) {
        if (dspTimerQue != queue)
            return -1;  // by KTM_exit
        plat_log(LOG_NOTICE, "KTM exit at signal POLLHUP\n");
        exit(1);
    }
    const std::optional<Registration> fired = noteFiring(firing);
    return fired ? fired->callback(fired->argument) : -1;
}
