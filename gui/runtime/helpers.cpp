#include "gui/runtime/helpers.h"

#include "base/clock.h"
#include "base/format.h"
#include "gui/locale/locale.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <atomic>
#include <bit>
#include <cstdlib>
#include <utility>

namespace {

std::atomic<std::uint32_t> startMs;

}  // namespace

std::uint32_t GUI_hashString(std::string_view bytes)
{
    constexpr std::uint32_t kSeed = 0xa5c3960f;
    constexpr int kRotation = 7;
    std::uint32_t hash = kSeed;
    for (const char byte : bytes)
        hash = std::rotl(hash ^ static_cast<std::uint8_t>(byte), kRotation);
    return hash;
}

int GUI_compareNoCase(const char* a, const char* b, std::size_t count)
{
    for (; count > 0; --count, ++a, ++b) {
        const int difference = static_cast<std::uint8_t>(LOC_toUpper(*a)) - static_cast<std::uint8_t>(LOC_toUpper(*b));
        if (difference != 0 || *a == '\0')
            return difference;
    }
    return 0;
}

void* GUI_zalloc(std::size_t size)
{
    return std::calloc(1, size);
}

bool GUI_writeFile(const char* path, std::string_view bytes)
{
    return plat_replaceFile(path, bytes.data(), bytes.size()) == 0;
}

std::time_t GUI_currentTime()
{
    return lib_getCurrTimeAndDate(nullptr);
}

void GUI_startMsClock()
{
    startMs = static_cast<std::uint32_t>(monotonicMs());
}

std::uint32_t GUI_msSinceStart()
{
    return static_cast<std::uint32_t>(monotonicMs()) - startMs;
}

void GUI_fillLocalTime(LocalTime& out, std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    out = {local.tm_sec, local.tm_min, local.tm_hour, local.tm_mday, local.tm_mon + 1, local.tm_year};
}

std::string GUI_logTime()
{
    LocalTime now{};
    GUI_fillLocalTime(now);
    return formatText("%d/%d/%d %d:%d:%d", now.month, now.day, now.year % 100, now.hour, now.minute, now.second);
}

std::uint16_t GUI_readU16BE(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

std::uint16_t GUI_readPackedNumber(const std::uint8_t*& cursor)
{
    constexpr std::uint8_t kTwoBytes = 0x80;
    constexpr std::uint16_t kTwoByteValue = 0x7FFF;
    if (*cursor < kTwoBytes)
        return *cursor++;
    return GUI_readU16BE(std::exchange(cursor, cursor + 2)) & kTwoByteValue;
}

std::size_t GUI_workspaceSize(std::size_t records)
{
    constexpr std::size_t kRecordBytes = 28;
    constexpr std::size_t kFixedBytes = 4096;
    return kRecordBytes * records + kFixedBytes;
}

int GUI_idleViewEnterHook(int argument)
{
    return argument;
}

int GUI_idleViewLeaveHook(int argument)
{
    return argument;
}
