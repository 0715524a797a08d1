#include "lib5183/phrases.h"

#include "base/text.h"

#include <cstdio>

namespace {

/// What a conversion takes from the argument list.
enum class Argument { None, Integer, Text, Unsupported };

/// Removes a format up to and including its next conversion, and says what that conversion takes.
Argument takeConversion(std::string_view& format)
{
    // Keeps a width or a precision within reason.
    constexpr std::size_t kMaxOptions = 5;
    for (;;) {
        format = textAfter(format, format.find('%'));
        if (!format.starts_with("%%"))
            break;
        format.remove_prefix(2);
    }
    if (format.empty())
        return Argument::None;
    const std::size_t end = format.find_first_not_of("-+ #.0123456789", 1);
    if (end > kMaxOptions + 1)
        return Argument::Unsupported;
    const char letter = format[end];
    format.remove_prefix(end + 1);
    if (letter == 's')
        return Argument::Text;
    return std::strchr("diuxXoc", letter) ? Argument::Integer : Argument::Unsupported;
}

bool conversionsFit(std::string_view phrase, std::string_view expected)
{
    for (;;) {
        const Argument wanted = takeConversion(phrase);
        if (wanted == Argument::None)
            return true;
        if (wanted == Argument::Unsupported || wanted != takeConversion(expected))
            return false;
    }
}

}  // namespace

char* GUI_formatPhraseV(char* out, size_t size, const char* phrase, const char* expected, va_list arguments)
{
    if (!phrase || !conversionsFit(phrase, textView(expected)) || std::vsnprintf(out, size, phrase, arguments) < 0)
        copyText({out, size}, textView(phrase));
    return out;
}

char* GUI_formatPhrase(char* out, size_t size, const char* phrase, const char* expected, ...)
{
    va_list arguments;
    va_start(arguments, expected);
    GUI_formatPhraseV(out, size, phrase, expected, arguments);
    va_end(arguments);
    return out;
}
