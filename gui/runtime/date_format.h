// Dates and times as text, and calendar arithmetic.
//
// In a template H is the hour 00-23, h the hour 01-12, i or I the minute, s the second, d or D the day, m the month's
// number, M its name, y and Y the year in two and four digits, A and a "A"/"P" and "a"/"p". A backslash makes the next
// character stand for itself, as every other character does.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

/// A time as people write it.
struct DateTimeFields {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0;  ///< 1 to 12
    int year = 0;   ///< in full
};

/// Fills a template, as far as `out` has room. Returns the part of `out` that was written.
std::string_view WIN_formatDateTime(std::string_view form, std::span<char> out, const DateTimeFields& time);

/// Fills a template.
std::string WIN_formatDateTime(std::string_view form, const DateTimeFields& time);

/// Fills a template with a time (0: now) as local time, as far as `out` has room.
std::string_view WIN_formatTime(std::time_t time, std::string_view form, std::span<char> out);

/// The seconds since 1970 of a UTC time, right until 2099; -1 for a year before 1970 or a month that does not exist.
std::int64_t WIN_mktime(const std::tm& time);

/// 0 to 11 for a text that begins "Jan" to "Dec" in either case; -1 for "Err"; 0 for anything else.
int WIN_monthIndex(std::string_view text);
