// The monotonic clock, for deadlines that setting the time must not move. Free of the C++ run-time library.
#pragma once

#include <cstdint>
#include <ctime>

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kUsPerSecond = 1'000'000;
constexpr std::int64_t kUsPerMs = 1000;
constexpr std::int64_t kNsPerUs = 1000;

inline std::int64_t monotonicUs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * kUsPerSecond + now.tv_nsec / kNsPerUs;
}

inline std::int64_t monotonicMs()
{
    return monotonicUs() / kUsPerMs;
}

/// A number of microseconds, as a length of time or as a moment of the monotonic clock.
constexpr timespec timespecOfUs(std::int64_t microseconds)
{
    return {static_cast<time_t>(microseconds / kUsPerSecond),
            static_cast<long>(microseconds % kUsPerSecond * kNsPerUs)};
}
