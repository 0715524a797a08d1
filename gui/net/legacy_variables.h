// Writes the configuration variables of the telephone's older web pages as text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

/// How a variable's bytes are shown. When several bits are set, the lowest counts.
namespace LegacyFlag {
constexpr std::uint32_t kAddress = 0x1;  ///< Four bytes, or six with a port.
constexpr std::uint32_t kHex = 0x2;
constexpr std::uint32_t kNumbers = 0x4;  ///< Big-endian 16-bit numbers.
constexpr std::uint32_t kString = 0x8;
}  // namespace LegacyFlag

struct LegacyVariable {
    std::uint32_t flags = 0;
    std::span<const std::uint8_t> value;
};

using LegacyVariableTable = std::array<LegacyVariable, 51>;

/// The text of one variable: "uimp" when its flags name no form, "0" for an index beyond the table.
std::string HTTP_formatLegacyVariable(const LegacyVariableTable& table, std::size_t index);
