// Any number of millisecond timers on top of the process's one interval timer (ITIMER_REAL and SIGALRM).
//
// Enabled timers wait in a delta list, and only its head is programmed. Routines run on the service's thread with no
// lock held, so a routine may enable, disable or reset timers. The timer functions return a TmResult.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

typedef enum TmResult {
    TM_SUCCESS = 0,
    TM_INVALID_ENABLE = -5,
    TM_INVALID_ROUTINE = -7,
    TM_INVALID_TIMER = -26,
    TM_NOT_DISABLED = -35,
    TM_INVALID_TIME = -52
} TmResult;

enum { TM_DISABLE = 0, TM_ENABLE = 1 };

/// Marks a record as a timer.
#define TM_TIMER_MARKER 0xDEADBEEFu

/// The links of a circular list.
typedef struct CsNode {
    struct CsNode* previous;
    struct CsNode* next;
} CsNode;

/// A place in the delta list.
typedef struct TmNode {
    uint32_t delta;  ///< milliseconds after the node before it
    struct TmTimer* timer;
    struct TmNode* next;
    struct TmNode* previous;
} TmNode;

/// Called with the timer's id, which is wide enough for a pointer.
typedef void (*TmRoutine)(uintptr_t id);

/// One timer. The caller owns the record; only the service writes it.
typedef struct TmTimer {
    CsNode created;
    uint32_t marker;
    char name[8];
    TmRoutine routine;
    uintptr_t id;
    uint32_t enabled;
    uint32_t expirations;
    uint32_t initialTime;
    uint32_t rescheduleTime;  ///< 0 for a timer that runs once
    TmNode node;
} TmTimer;
static_assert(sizeof(void*) != 4 || sizeof(TmTimer) == 60, "TmTimer layout");

/// Starts the service; call it before a timer is enabled. Returns 0, or -1 when its thread cannot be started.
int TM_Initialize(void);

/// Stops the service.
void TM_Remove(void);

/// Makes a record a timer that first expires after `initialMs` and then every `rescheduleMs`.
int TM_Create_Timer(TmTimer* timer, const char* name, TmRoutine routine, uintptr_t id, uint32_t initialMs,
                    uint32_t rescheduleMs, unsigned enable);

/// Enables or disables a timer. One that has expired before starts with its reschedule time.
int TM_Control_Timer(TmTimer* timer, unsigned enable);

/// Gives a disabled timer a new routine and new times.
int TM_Reset_Timer(TmTimer* timer, TmRoutine routine, uint32_t initialMs, uint32_t rescheduleMs, unsigned enable);

/// Ends a disabled timer.
int TM_Delete_Timer(TmTimer* timer);

/// Take and release the lock of the delta list.
void TM_System_Protect(void);
void TM_System_Unprotect(void);

/// Puts a node into the delta list. The caller holds the lock.
void TM_Start_Timer(TmNode* node, uint32_t ms);

/// Takes a node out of the delta list. The caller holds the lock.
void TM_Stop_Timer(TmNode* node);

/// Arms the interval timer; 0 disarms it.
void TM_Enable_Timer(uint32_t ms);

/// Arms the interval timer when that makes it expire sooner. Returns `ms`.
uint32_t TM_Adjust_Timer(uint32_t ms);

/// The milliseconds until the interval timer expires; 0 when it is not armed.
uint32_t TM_Read_Timer(void);
uint32_t getRemainingTime(void);

/// Notes the present moment as the start of the interval.
void setGSetITimer(void);

/// Appends a node to a circular list.
void CSC_Place_On_List(CsNode** head, CsNode* node);

/// Takes a node out of a circular list.
void CSC_Remove_From_List(CsNode** head, CsNode* node);

LIB5183_END_DECLS
