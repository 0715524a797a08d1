// Bounded work on texts and fixed-width text fields. Header-only and free of the C++ run-time library.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

/// A C string that may be null, as a view.
constexpr std::string_view textView(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

/// The text in a fixed-width field, which may fill the field without a terminator.
inline std::string_view fieldView(std::span<const char> field)
{
    return {field.data(), strnlen(field.data(), field.size())};
}

/// At most the first `count` bytes of a text.
constexpr std::string_view textHead(std::string_view text, std::size_t count)
{
    return {text.data(), std::min(count, text.size())};
}

/// What follows the first `count` bytes of a text; empty when it is shorter.
constexpr std::string_view textAfter(std::string_view text, std::size_t count)
{
    text.remove_prefix(std::min(count, text.size()));
    return text;
}

/// Copies as much of a text as fits and terminates it. Returns the length copied.
inline std::size_t copyText(std::span<char> out, std::string_view text)
{
    if (out.empty())
        return 0;
    const std::size_t length = std::min(text.size(), out.size() - 1);
    if (length > 0)
        std::memmove(out.data(), text.data(), length);
    out[length] = '\0';
    return length;
}

/// Like copyText, and zeroes the rest of the field, so that records compare and store alike.
inline void fillField(std::span<char> field, std::string_view text)
{
    std::ranges::fill(field.subspan(copyText(field, text)), '\0');
}

/// An ASCII letter in lower case; any other byte unchanged.
constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Whether a byte is a visible ASCII character or a blank.
constexpr bool isPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

/// Whether a byte is a decimal digit.
constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Whether a byte is an ASCII letter or digit.
constexpr bool isLetterOrDigit(char c)
{
    return isDigit(c) || (asciiLower(c) >= 'a' && asciiLower(c) <= 'z');
}

/// Whether two texts are equal but for the case of ASCII letters.
constexpr bool equalsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, asciiLower, asciiLower);
}

/// Whether a text begins with `prefix` but for the case of ASCII letters.
constexpr bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return equalsNoCase(textHead(text, prefix.size()), prefix);
}

/// A text without the white space at its ends.
constexpr std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    text = textAfter(text, text.find_first_not_of(kSpace));
    return textHead(text, text.find_last_not_of(kSpace) + 1);
}

/// Removes and returns what stands before the first `separator` (everything, when there is none).
constexpr std::string_view takeUntil(std::string_view& rest, std::string_view separator)
{
    const std::string_view head = textHead(rest, rest.find(separator));
    rest = textAfter(rest, head.size() + separator.size());
    return head;
}

/// The number that is the whole of a text; nothing for any other text or a number that does not fit.
template <typename Number = int>
std::optional<Number> parseNumber(std::string_view text, int base = 10)
{
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// The decimal number at the start of a text, as atoi reads it; 0 when there is none or it does not fit.
inline int leadingNumber(std::string_view text)
{
    text = trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
