#include "lib5183/addresses.h"

#include "base/text.h"

#include <arpa/inet.h>

uint8_t ip_addr[4];

namespace {

constexpr int kAddressBytes = 4;
constexpr int kPortBytes = 2;
constexpr int kFieldsWithPort = kAddressBytes + 1;
constexpr std::size_t kAddressDigits = 3;
constexpr std::size_t kPortDigits = 5;

/// Writes a number in decimal and terminates it. Returns the position of the terminator.
char* putDecimal(char* out, int value)
{
    char digits[sizeof "-2147483648"];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return out + copyText({out, sizeof digits}, {digits, end});
}

/// Reads dotted fields into `bytes`. Returns how many bytes that filled, or 0.
int parseFields(std::string_view rest, int fields, std::span<uint8_t> bytes)
{
    int dots = 0;
    for (int field = 0; field < fields; ++field) {
        const bool isPort = dots == kAddressBytes;
        const std::string_view digits = textHead(rest, rest.find_first_not_of("0123456789"));
        if (digits.empty() || digits.size() > (isPort ? kPortDigits : kAddressDigits))
            return 0;
        const int value = leadingNumber(digits);
        if (isPort) {
            bytes[kAddressBytes] = static_cast<uint8_t>(value >> 8);
            bytes[kAddressBytes + 1] = static_cast<uint8_t>(value);
            return kAddressBytes + kPortBytes;
        }
        bytes[field] = static_cast<uint8_t>(value);
        dots += textAfter(rest, digits.size()).starts_with('.');
        rest = textAfter(rest, digits.size() + 1);
    }
    return fields;
}

}  // namespace

char* itoa(int value, char* out, int base)
{
    out[0] = '\0';
    if (base == 10)
        putDecimal(out, value);
    return out;
}

char* IpAddrToString_(const void* bytes, char* out, int fields)
{
    const auto* byte = static_cast<const uint8_t*>(bytes);
    char* end = out;
    *end = '\0';
    for (int field = 0; field < std::min(fields, kFieldsWithPort); ++field) {
        if (field > 0)
            *end++ = '.';
        end = putDecimal(end, field == kAddressBytes ? byte[field] << 8 | byte[field + 1] : byte[field]);
    }
    return out;
}

char* IpAddrToString(const void* bytes, char* out)
{
    constexpr uint8_t kNoAddress[kAddressBytes] = {};
    return IpAddrToString_(bytes, out, std::memcmp(bytes, kNoAddress, kAddressBytes) == 0 ? 0 : kAddressBytes);
}

char* HostIpAddrToString(uint32_t address, char* out)
{
    const uint32_t bytes = htonl(address);
    return IpAddrToString_(&bytes, out, kAddressBytes);
}

int StringToIpAddr_(void* bytes, const char* text, int fields)
{
    if (!text || (fields != kAddressBytes && fields != kFieldsWithPort))
        return 0;
    uint8_t parsed[kAddressBytes + kPortBytes] = {};
    const int size = fields == kFieldsWithPort ? kAddressBytes + kPortBytes : kAddressBytes;
    const int filled = textView(text) == "0" ? size : parseFields(text, fields, parsed);
    std::memcpy(bytes, parsed, static_cast<std::size_t>(filled));
    return filled > 0;
}

int StringToIpAddr(void* bytes, const char* text)
{
    return StringToIpAddr_(bytes, text, kAddressBytes);
}

int URL2Ip(const char* host, void* bytes)
{
    return StringToIpAddr(bytes, host);
}

void getIpAndPort(const void* source, void* address, void* port)
{
    std::memcpy(address, source, kAddressBytes);
    std::memcpy(port, static_cast<const uint8_t*>(source) + kAddressBytes, kPortBytes);
}
