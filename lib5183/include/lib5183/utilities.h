// Small services for every process of the telephone: sleeping, logging, memory, threads, the two clocks, and what the
// boot loader and the flash need to be told. Any thread may call them.
#pragma once

#include "lib5183/api.h"

#include <pthread.h>

LIB5183_BEGIN_DECLS

/// The length of one tick.
enum { NU_TICK_MICROSECONDS = 10000, NU_TICKS_PER_SECOND = 100 };

/// Sleeps for a number of ticks, whatever signals arrive. Returns 0.
int NU_Sleep(int ticks);

/// Sleeps, whatever signals arrive. Returns 0 or -1.
int NU_Sleep_Usec(int microseconds);

/// Logs at most 511 characters at LOG_INFO.
void nprintf(const char* format, ...) LIB5183_PRINTF(1, 2);

/// The sum of some bytes, taken as unsigned.
int32_t cksum_n(const void* data, int length);

/// A value that the process may use as it likes; 0 at first.
uint16_t* userValueGetPtr(void);

/// Both allocate memory without clearing it.
void* NuMalloc(size_t size);
void* NuCalloc(size_t size);

/// Both free it.
void NuFree(void* block);
void DMC_Deallocate_Memory(void* block);

/// Logs that it was called and ends the process with status 255.
void WatchdogStop(void);

typedef void* (*TaskEntry)(void* argument);

/// Start a joinable thread and return its id, or 0 when there is none. The name and the numbers are not used.
pthread_t SpawnTask(const char* name, TaskEntry entry);
pthread_t SpawnTaskEx(const char* name, TaskEntry entry, int, int, int, int, void* argument);

/// A reading of one of the clocks.
typedef struct TimeValue {
    int32_t seconds;
    int32_t microseconds;
} TimeValue;
static_assert(sizeof(TimeValue) == 8, "the clock entry's argument");

/// The seconds of the clock for intervals and time-outs; the whole reading goes to `out` unless that is null.
int32_t lib_getSystemClock(TimeValue* out);

/// The same for the wall clock.
int32_t lib_getCurrTimeAndDate(TimeValue* out);

/// Sets the wall clock. Returns 0 or -1.
int lib_setCurrentTime(const TimeValue* time);

/// Leaves a value for the boot loader under the name "bl_action" or "vlox_retry_count". Returns 0 or -1.
int SetCookie(const char* name, int value);

/// The system images that can be running.
enum { OS_MODE_UNKNOWN = -1, OS_MODE_MAIN, OS_MODE_RECOVERY, OS_MODE_SIMULATED_MAIN, OS_MODE_SIMULATED_RECOVERY };

/// Which image is running.
int GetCurrentOsMode(void);

/// Switches the write protection of the flash region that `region` describes to the driver. Returns 0 or -1.
int ProtectMtd(void* region, int protect);

/// Kept for callers of an older interface: they do nothing and return their argument.
int LD_reInit(int value);
int LD_ringSplash(int value);
int LD_logStatusMsg(int value);
int NU_Relinquish(int value);
int dcNeedColdStart(int value);
int LED_on(int value);
int LED_off(int value);

LIB5183_END_DECLS
