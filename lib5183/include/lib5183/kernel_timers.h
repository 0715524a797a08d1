// Timers that the DSP driver keeps. Their callbacks run on one real-time thread, so they must be short.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// One kernel timer. The caller owns the record, and keeps it until KTM_DelTimer.
typedef struct KtmTimer {
    int32_t id;  ///< the driver's
    char name[80];
    uint8_t debug;  ///< when set, the timer's settings and firings are logged
} KtmTimer;
static_assert(sizeof(KtmTimer) == 88 && offsetof(KtmTimer, debug) == 84, "KtmTimer layout");

typedef int (*KtmCallback)(void* argument);

/// Opens the driver and starts the timer thread. Returns 0 or -1.
int KTM_Init(void);

/// Deletes the queue, stops the thread and closes the driver. Returns 0.
int KTM_exit(void);

/// Registers a timer, waiting until the timer thread has made its queue. The driver gets `a` and `b` as they are.
/// Returns the driver's result, or -1 without a callback.
int KTM_AddTimer(KtmTimer* timer, const char* name, int a, int b, KtmCallback callback, void* argument, int debug);

/// Programs a timer; only the lowest bit of `enable` counts. Returns the driver's result.
int KTM_SetTimer(const KtmTimer* timer, int oneShotMs, int period, int enable);

/// Deletes a timer. Returns the driver's result.
int KTM_DelTimer(const KtmTimer* timer);

/// Create and delete the process's queue in the driver. They return 0.
int KTM_AddTimerQue(void);
int KTM_DelTimerQue(void);

/// Waits for one firing and returns what its callback returns; -1 when the firing is not one of this process's.
int KTM_WaitTimer(void);

/// The timer thread: creates the queue and waits for firings.
void* KTMTimerThread(void* unused);

LIB5183_END_DECLS
