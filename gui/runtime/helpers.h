// Small services for the browser and the applications: hashing, comparing, files, clocks, numbers in byte streams,
// and the idle view's hooks.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

/// A 32-bit hash of some bytes.
std::uint32_t GUI_hashString(std::string_view bytes);
/// Compares at most `count` characters without regard to ASCII case; the result is as strncmp's.
int GUI_compareNoCase(const char* a, const char* b, std::size_t count);
/// A zero-filled block from malloc, or null.
void* GUI_zalloc(std::size_t size);

/// Replaces one of the telephone's files, never writing through a link that lies at its name. False when it could not
/// be written whole.
bool GUI_writeFile(const char* path, std::string_view bytes);

/// The telephone's date and time, in seconds.
std::time_t GUI_currentTime();
/// Starts the clock of GUI_msSinceStart.
void GUI_startMsClock();
/// Milliseconds since the program started; wraps after 49 days.
std::uint32_t GUI_msSinceStart();

/// A broken-down local time.
struct LocalTime {
    int second, minute, hour, day;
    int month;  ///< 1 to 12
    int year;   ///< since 1900
};

/// Fills `out` with a moment, by default the present one, in local time.
void GUI_fillLocalTime(LocalTime& out, std::time_t when = GUI_currentTime());
/// The present moment as log lines give it: month/day/year hour:minute:second.
std::string GUI_logTime();

/// The big-endian 16-bit number at `bytes`.
std::uint16_t GUI_readU16BE(const std::uint8_t* bytes);
/// Reads a number of one byte, or of two when the first has its top bit set, and moves the cursor past it.
std::uint16_t GUI_readPackedNumber(const std::uint8_t*& cursor);
/// The memory that a browser with `records` small records needs on the telephone, in bytes.
std::size_t GUI_workspaceSize(std::size_t records);

/// Called when the idle view appears. Returns its argument.
int GUI_idleViewEnterHook(int argument = 0);
/// Called when the idle view is covered. Returns its argument.
int GUI_idleViewLeaveHook(int argument = 0);
