// The system clock and the wall clock, both kept by the kernel's clock entry.
#include "base/scope.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <atomic>
#include <optional>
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

/// Asks the clock entry. When the kept descriptor no longer answers, because the entry was made anew, the entry is
/// opened again under the same number, which other threads may be using. The request's result, or none while the
/// entry cannot be opened.
std::optional<int> askEntry(ClockRequest request, TimeValue* value)
{
    const int entry = clockEntry();
    if (entry < 0)
        return std::nullopt;
    if (plat_ioctl(entry, request, value) == 0)
        return 0;
    const UniqueFd fresh(plat_open(kClockEntry, O_RDONLY));
    if (!fresh)
        return std::nullopt;
    return dup3(fresh.get(), entry, O_CLOEXEC) == entry ? plat_ioctl(entry, request, value) : -1;
}

int32_t readClock(ClockRequest request, TimeValue* out)
{
    TimeValue now = {};
    if (const std::optional<int> result = askEntry(request, &now); !result) {
        timeval timeOfDay = {};
        gettimeofday(&timeOfDay, nullptr);
        now = {static_cast<int32_t>(timeOfDay.tv_sec), static_cast<int32_t>(timeOfDay.tv_usec)};
    } else if (*result < 0) {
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
    if (!time)
        return -1;
    TimeValue value = *time;
    return askEntry(kClockSetWall, &value).value_or(-1);
}
