// Sleeping, logging, memory and threads.
#include "lib5183/utilities.h"

#include "base/clock.h"
#include "base/scope.h"
#include "lib5183/src/log_mask.h"
#include "platform/platform.h"

#include <cstdarg>
#include <syslog.h>

namespace {

int sleepFor(std::int64_t microseconds)
{
    timespec left = timespecOfUs(microseconds);
    return retryOnSignal([&] { return nanosleep(&left, &left); });
}

}  // namespace

int NU_Sleep(int ticks)
{
    sleepFor(std::int64_t{ticks} * NU_TICK_MICROSECONDS);
    return 0;
}

int NU_Sleep_Usec(int microseconds)
{
    return sleepFor(microseconds);
}

void nprintf(const char* format, ...)
{
    if (!isLogged(LOG_INFO))
        return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    plat_log(LOG_INFO, "%s", text);
}

int32_t cksum_n(const void* data, int length)
{
    std::uint32_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum += static_cast<const std::uint8_t*>(data)[i];
    return static_cast<int32_t>(sum);
}

uint16_t* userValueGetPtr()
{
    static std::uint16_t value;
    return &value;
}

void* NuMalloc(size_t size)
{
    return malloc(size);
}

void* NuCalloc(size_t size)
{
    return malloc(size);
}

void NuFree(void* block)
{
    free(block);
}

void DMC_Deallocate_Memory(void* block)
{
    free(block);
}

void WatchdogStop()
{
    nprintf("### watchdogstop\n");
    exit(-1);
}

pthread_t SpawnTask(const char* name, TaskEntry entry)
{
    return SpawnTaskEx(name, entry, 0, 0, 0, 0, nullptr);
}

pthread_t SpawnTaskEx(const char*, TaskEntry entry, int, int, int, int, void* argument)
{
    pthread_t thread = 0;
    return pthread_create(&thread, nullptr, entry, argument) == 0 ? thread : 0;
}

int LD_reInit(int value)
{
    return value;
}

int LD_ringSplash(int value)
{
    return value;
}

int LD_logStatusMsg(int value)
{
    return value;
}

int NU_Relinquish(int value)
{
    return value;
}

int dcNeedColdStart(int value)
{
    return value;
}

int LED_on(int value)
{
    return value;
}

int LED_off(int value)
{
    return value;
}
