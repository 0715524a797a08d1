#include "gui/runtime/date_format.h"

#include "base/text.h"
#include "gui/runtime/helpers.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kMonths = 12;
constexpr int kHalfDay = 12;
constexpr int kCentury = 100;
constexpr int kBaseYear = 1900;
constexpr int kEpochYear = 1970 - kBaseYear;

constexpr std::array<std::string_view, kMonths + 1> kMonthNames = {"Err", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<int, kMonths> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

/// Room for what one letter of a template stands for.
using Piece = std::array<char, sizeof "-2147483648">;

std::string_view padded(Piece& piece, int number, int digits = 2)
{
    std::snprintf(piece.data(), piece.size(), "%0*d", digits, number);
    return piece.data();
}

/// `letter` is one character of the template.
std::string_view expand(std::string_view letter, const DateTimeFields& time, Piece& piece)
{
    switch (letter.front()) {
    case 'H': return padded(piece, time.hour);
    case 'h': return padded(piece, time.hour % kHalfDay == 0 ? kHalfDay : time.hour % kHalfDay);
    case 'i':
    case 'I': return padded(piece, time.minute);
    case 's': return padded(piece, time.second);
    case 'm': return padded(piece, time.month);
    case 'd':
    case 'D': return padded(piece, time.day);
    case 'y': return padded(piece, time.year % kCentury);
    case 'Y': return padded(piece, time.year, 4);
    case 'M': return kMonthNames[time.month >= 1 && time.month <= kMonths ? time.month : 0];
    case 'A': return time.hour >= kHalfDay ? "P" : "A";
    case 'a': return time.hour >= kHalfDay ? "p" : "a";
    default: return letter;
    }
}

}  // namespace

std::string_view WIN_formatDateTime(std::string_view form, std::span<char> out, const DateTimeFields& time)
{
    std::size_t length = 0;
    for (Piece piece; !form.empty(); form = textAfter(form, 1)) {
        const bool escaped = form.front() == '\\';
        form.remove_prefix(escaped ? 1 : 0);
        const std::string_view text = escaped ? textHead(form, 1) : expand(textHead(form, 1), time, piece);
        length += text.copy(out.data() + length, out.size() - length);
    }
    return {out.data(), length};
}

std::string WIN_formatDateTime(std::string_view form, const DateTimeFields& time)
{
    std::string text(form.size() * sizeof(Piece), '\0');
    text.resize(WIN_formatDateTime(form, text, time).size());
    return text;
}

std::string_view WIN_formatTime(std::time_t time, std::string_view form, std::span<char> out)
{
    LocalTime local = {};
    GUI_fillLocalTime(local, time == 0 ? GUI_currentTime() : time);
    return WIN_formatDateTime(form, out,
                              {local.second, local.minute, local.hour, local.day, local.month, local.year + kBaseYear});
}

std::int64_t WIN_mktime(const std::tm& time)
{
    if (time.tm_year < kEpochYear || time.tm_mon < 0 || time.tm_mon >= kMonths)
        return -1;
    const std::int64_t years = time.tm_year - kEpochYear;
    const bool afterLeapDay = time.tm_year % 4 == 0 && time.tm_mon > 1;
    const std::int64_t days =
        years * 365 + (years + 1) / 4 + kDaysBeforeMonth[time.tm_mon] + time.tm_mday - 1 + (afterLeapDay ? 1 : 0);
    return ((days * 24 + time.tm_hour) * 60 + time.tm_min) * 60 + time.tm_sec;
}

int WIN_monthIndex(std::string_view text)
{
    const auto* found =
        std::ranges::find_if(kMonthNames, [&](std::string_view name) { return startsWithNoCase(text, name); });
    return found == kMonthNames.end() ? 0 : static_cast<int>(found - kMonthNames.begin()) - 1;
}
