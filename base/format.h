// printf into a std::string. For the programs only: lib5183 does without the C++ run-time library.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

/// What printf would write. The format is always the program's own text.
[[gnu::format(printf, 1, 2)]] inline std::string formatText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text(std::max(vsnprintf(nullptr, 0, format, arguments), 0), '\0');
    va_end(arguments);
    va_start(arguments, format);
    vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}
