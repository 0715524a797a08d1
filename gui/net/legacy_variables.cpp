#include "gui/net/legacy_variables.h"

#include "base/format.h"
#include "gui/runtime/helpers.h"
#include "lib5183/addresses.h"

#include <algorithm>

namespace {

using Bytes = std::span<const std::uint8_t>;

std::string addressText(Bytes value)
{
    constexpr int kFields = 4, kFieldsWithPort = 5;
    std::array<std::uint8_t, 6> bytes{};
    std::copy_n(value.begin(), std::min(value.size(), bytes.size()), bytes.begin());
    std::array<char, IP_PORT_TEXT_SIZE> text{};
    return IpAddrToString_(bytes.data(), text.data(), value.size() >= bytes.size() ? kFieldsWithPort : kFields);
}

std::string hexText(Bytes value)
{
    std::string text;
    for (const std::uint8_t byte : value)
        text += formatText("%02x", byte);
    return text;
}

std::string numbersText(Bytes value)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2)
        text += (i == 0 ? "" : ",") + std::to_string(GUI_readU16BE(&value[i]));
    return text;
}

}  // namespace

std::string HTTP_formatLegacyVariable(const LegacyVariableTable& table, std::size_t index)
{
    if (index >= table.size())
        return "0";
    const auto& [flags, value] = table[index];
    if (flags & LegacyFlag::kAddress)
        return addressText(value);
    if (flags & LegacyFlag::kHex)
        return hexText(value);
    if (flags & LegacyFlag::kNumbers)
        return numbersText(value);
    if (flags & LegacyFlag::kString)
        return {value.begin(), std::ranges::find(value, 0)};
    return "uimp";
}
