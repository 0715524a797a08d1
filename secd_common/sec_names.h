// Looking up the name of a protocol number in a table.
#pragma once

#include <cstddef>
#include <span>

using SecNames = std::span<const char* const>;

/// The name of `value` in a table whose first row names `first`; `other` for a value outside it.
constexpr const char* sec_nameOf(SecNames names, int value, const char* other, int first = 0)
{
    const std::size_t row = static_cast<unsigned>(value) - static_cast<unsigned>(first);
    return row < names.size() ? names[row] : other;
}
