// The monotonic clock, for deadlines that setting the time must not move. Free of the C++ run-time library.
#pragma once

#include <cstdint>
#include <ctime>

inline std::int64_t monotonicUs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

inline std::int64_t monotonicMs()
{
    return monotonicUs() / 1000;
}

/// A number of microseconds, as a length of time or as a moment of the monotonic clock.
constexpr timespec timespecOfUs(std::int64_t microseconds)
{
    return {static_cast<time_t>(microseconds / 1'000'000), static_cast<long>(microseconds % 1'000'000 * 1000)};
}
