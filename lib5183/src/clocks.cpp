// The system clock and the wall clock, both kept by the kernel's clock entry.
#include "base/scope.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <atomic>
#include <sys/time.h>

namespace {

std::atomic<int> tt_fd = -1;

/// The clock entry, opened on first use and kept; -1 for as long as it cannot be opened.
int clockEntry()
{
    int current = tt_fd;
    if (current >= 0)
        return current;
    UniqueFd opened(plat_open(kClockEntry, O_RDONLY));
    return tt_fd.compare_exchange_strong(current, opened.get()) ? opened.release() : current;
}

int32_t readClock(ClockRequest request, TimeValue* out)
{
    TimeValue now = {};
    if (const int entry = clockEntry(); entry < 0) {
        timeval timeOfDay = {};
        gettimeofday(&timeOfDay, nullptr);
        now = {static_cast<int32_t>(timeOfDay.tv_sec), static_cast<int32_t>(timeOfDay.tv_usec)};
    } else if (plat_ioctl(entry, request, &now) < 0) {
        now = {};
    }
    if (out)
        *out = now;
    return now.seconds;
}

}  // namespace

int32_t lib_getSystemClock(TimeValue* out)
{
    return readClock(kClockReadSystem, out);
}

int32_t lib_getCurrTimeAndDate(TimeValue* out)
{
    return readClock(kClockReadWall, out);
}

int lib_setCurrentTime(const TimeValue* time)
{
    const int entry = clockEntry();
    if (entry < 0 || !time)
        return -1;
    TimeValue value = *time;
    return plat_ioctl(entry, kClockSetWall, &value);
}
