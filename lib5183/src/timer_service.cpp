#include "lib5183/timer_service.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/src/interval_timer.h"

namespace {

constexpr std::size_t kMaxNameLength = 6;

Mutex TM_Created_List_Protect_Mut;
CsNode* TM_Created_Timers_List = nullptr;
unsigned TM_Total_Timers = 0;

Mutex TM_Process_Protect_Mut;
TmNode* TM_Active_Timers_List = nullptr;
uint32_t TM_Timer_Start = 0;  // what was left of the interval when the head was last charged
bool TM_Active_List_Busy = false;

/// Links a node into a circular list before `successor`; with none, the node is a list by itself.
template <typename Node>
void linkBefore(Node* successor, Node* node)
{
    node->next = successor ? successor : node;
    node->previous = successor ? successor->previous : node;
    node->previous->next = node;
    node->next->previous = node;
}

template <typename Node>
void unlinkNode(Node*& head, Node* node)
{
    if (head == node)
        head = node->next == node ? nullptr : node->next;
    node->previous->next = node->next;
    node->next->previous = node->previous;
    node->next = node->previous = nullptr;
}

/// Takes the time that has passed off the head's delta.
void chargeHead()
{
    const uint32_t left = std::min(TM_Read_Timer(), TM_Timer_Start);
    const uint32_t elapsed = std::exchange(TM_Timer_Start, left) - left;
    TM_Active_Timers_List->delta -= std::min(elapsed, TM_Active_Timers_List->delta);
}

/// The interval for the head. Never 0, which would disarm the timer and leave the whole list waiting for ever.
uint32_t headInterval()
{
    return std::max<uint32_t>(TM_Active_Timers_List->delta, 1);
}

void armForHead()
{
    TM_Timer_Start = headInterval();
    TM_Enable_Timer(TM_Timer_Start);
}

void insertByExpiry(TmNode* node, uint32_t ms)
{
    TmNode*& head = TM_Active_Timers_List;
    TmNode* successor = head;
    while (successor && successor->delta <= ms) {
        ms -= successor->delta;
        successor = successor->next == head ? nullptr : successor->next;
    }
    node->delta = ms;
    linkBefore(successor ? successor : head, node);
    if (successor)
        successor->delta -= ms;
    if (successor == head)
        head = node;
}

struct Expiry {
    TmRoutine routine;
    uintptr_t id;
};

/// Takes the head off the list when it is due; otherwise ends the processing and arms for what is left.
std::optional<Expiry> takeDueTimer()
{
    const std::lock_guard guard(TM_Process_Protect_Mut);
    TmNode* head = TM_Active_Timers_List;
    if (!head || head->delta > 0) {
        TM_Active_List_Busy = false;
        if (head)
            armForHead();
        return std::nullopt;
    }
    TmTimer& timer = *head->timer;
    ++timer.expirations;
    timer.enabled = timer.rescheduleTime != 0;
    TM_Stop_Timer(head);
    if (timer.enabled)
        TM_Start_Timer(head, timer.rescheduleTime);
    return Expiry{timer.routine, timer.id};
}

void processExpiry()
{
    {
        const std::lock_guard guard(TM_Process_Protect_Mut);
        TM_Active_List_Busy = true;
        if (TM_Active_Timers_List)
            chargeHead();
    }
    while (const std::optional<Expiry> due = takeDueTimer())
        due->routine(due->id);
}

bool isTimer(const TmTimer* timer)
{
    return timer && timer->marker == TM_TIMER_MARKER;
}

bool isEnabled(const TmTimer* timer)
{
    const std::lock_guard guard(TM_Process_Protect_Mut);
    return timer->enabled;
}

TmResult checkSettings(TmRoutine routine, uint32_t initialMs, unsigned enable)
{
    if (!routine)
        return TM_INVALID_ROUTINE;
    if (enable > TM_ENABLE)
        return TM_INVALID_ENABLE;
    return initialMs == 0 ? TM_INVALID_TIME : TM_SUCCESS;
}

void applySettings(TmTimer& timer, TmRoutine routine, uint32_t initialMs, uint32_t rescheduleMs)
{
    timer.routine = routine;
    timer.initialTime = initialMs;
    timer.rescheduleTime = rescheduleMs;
    timer.expirations = 0;
}

}  // namespace

int TM_Initialize(void)
{
    {
        const std::lock_guard createdGuard(TM_Created_List_Protect_Mut);
        const std::lock_guard activeGuard(TM_Process_Protect_Mut);
        TM_Created_Timers_List = nullptr;
        TM_Total_Timers = 0;
        TM_Active_Timers_List = nullptr;
        TM_Active_List_Busy = false;
    }
    return startIntervalThread(processExpiry) ? 0 : -1;
}

void TM_Remove(void)
{
    stopIntervalThread();
}

int TM_Create_Timer(TmTimer* timer, const char* name, TmRoutine routine, uintptr_t id, uint32_t initialMs,
                    uint32_t rescheduleMs, unsigned enable)
{
    if (const TmResult error = timer ? checkSettings(routine, initialMs, enable) : TM_INVALID_TIMER)
        return error;
    *timer = {};
    copyText(timer->name, textHead(textView(name), kMaxNameLength));
    timer->id = id;
    timer->node.timer = timer;
    applySettings(*timer, routine, initialMs, rescheduleMs);
    {
        const std::lock_guard guard(TM_Created_List_Protect_Mut);
        timer->marker = TM_TIMER_MARKER;
        CSC_Place_On_List(&TM_Created_Timers_List, &timer->created);
        ++TM_Total_Timers;
    }
    return TM_Control_Timer(timer, enable);
}

int TM_Control_Timer(TmTimer* timer, unsigned enable)
{
    if (!isTimer(timer))
        return TM_INVALID_TIMER;
    if (enable > TM_ENABLE)
        return TM_INVALID_ENABLE;
    const std::lock_guard guard(TM_Process_Protect_Mut);
    if (enable && !timer->enabled)
        TM_Start_Timer(&timer->node, timer->expirations > 0 ? timer->rescheduleTime : timer->initialTime);
    else if (!enable && timer->enabled)
        TM_Stop_Timer(&timer->node);
    timer->enabled = enable;
    return TM_SUCCESS;
}

int TM_Reset_Timer(TmTimer* timer, TmRoutine routine, uint32_t initialMs, uint32_t rescheduleMs, unsigned enable)
{
    if (const TmResult error = isTimer(timer) ? checkSettings(routine, initialMs, enable) : TM_INVALID_TIMER)
        return error;
    {
        const std::lock_guard guard(TM_Process_Protect_Mut);
        if (timer->enabled)
            return TM_NOT_DISABLED;
        applySettings(*timer, routine, initialMs, rescheduleMs);
    }
    return TM_Control_Timer(timer, enable);
}

int TM_Delete_Timer(TmTimer* timer)
{
    const std::lock_guard guard(TM_Created_List_Protect_Mut);
    if (!isTimer(timer))
        return TM_INVALID_TIMER;
    if (isEnabled(timer))
        return TM_NOT_DISABLED;
    timer->marker = 0;
    CSC_Remove_From_List(&TM_Created_Timers_List, &timer->created);
    --TM_Total_Timers;
    return TM_SUCCESS;
}

void TM_System_Protect(void)
{
    TM_Process_Protect_Mut.lock();
}

void TM_System_Unprotect(void)
{
    TM_Process_Protect_Mut.unlock();
}

void TM_Start_Timer(TmNode* node, uint32_t ms)
{
    const bool wasEmpty = !TM_Active_Timers_List;
    if (!wasEmpty && !TM_Active_List_Busy)
        chargeHead();
    insertByExpiry(node, ms);
    if (TM_Active_List_Busy)
        return;  // the processing arms once, at its end
    if (wasEmpty)
        armForHead();
    else if (headInterval() < TM_Timer_Start)
        TM_Timer_Start = TM_Adjust_Timer(headInterval());
}

void TM_Stop_Timer(TmNode* node)
{
    if (!node->next)
        return;
    if (node->next != TM_Active_Timers_List)
        node->next->delta += node->delta;
    unlinkNode(TM_Active_Timers_List, node);
}

void CSC_Place_On_List(CsNode** head, CsNode* node)
{
    linkBefore(*head, node);
    if (!*head)
        *head = node;
}

void CSC_Remove_From_List(CsNode** head, CsNode* node)
{
    unlinkNode(*head, node);
}
