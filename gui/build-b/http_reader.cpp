#include "gui/build-b/http_reader.h"

#include "base/text.h"
#include "gui/build-b/http_tokenizer.h"

#include <climits>

namespace {

constexpr int kEndOfInput = -1;

/// Base64 carries a group of three bytes in four digits of six bits.
constexpr std::size_t kGroupBytes = 3, kGroupDigits = 4;
constexpr std::size_t kDigitBits = 6;

/// The next header line; nothing at the empty line and at the end of the input.
std::optional<std::string> readHeaderLine(HttpdConnection& connection)
{
    constexpr std::string_view kContentLength = "Content-Length: ";
    std::string line = HTTPD_readLine(connection);
    if (line.empty() || line == "\r")
        return std::nullopt;
    if (startsWithNoCase(line, kContentLength))
        connection.contentLength = leadingNumber(textAfter(line, kContentLength.size()));
    return line;
}

std::optional<PushCredentials> credentialsIn(std::string_view line)
{
    constexpr std::string_view kBasic = "Authorization: Basic";
    if (!startsWithNoCase(line, kBasic))
        return std::nullopt;
    line.remove_prefix(kBasic.size());
    takeUntil(line, " ");
    std::string decoded;
    HTTPD_base64Decode(takeUntil(line, "\r"), decoded);
    std::string_view password = fieldView(decoded);
    if (password.find(':') == std::string_view::npos)
        return std::nullopt;
    const std::string_view user = takeUntil(password, ":");
    return GUI_makeCredentials(user, password);
}

/// Appends the first `count` bytes of a group of 24 bits; false when they do not fit.
bool appendGroup(std::string& out, std::uint32_t bits, std::size_t count)
{
    if (out.size() + count > kHttpdMaxLine)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        out += static_cast<char>(bits >> (kGroupBytes - 1 - i) * CHAR_BIT);
    return true;
}

/// An escape that gives no character ends the text.
std::string percentDecoded(std::string_view text)
{
    std::string out;
    while (!text.empty()) {
        const bool escape = text.front() == '%';
        const char c =
            escape ? static_cast<char>(parseNumber<std::uint8_t>(textHead(textAfter(text, 1), 2), 16).value_or(0))
                   : text.front();
        if (c == '\0')
            break;
        out += c;
        text = textAfter(text, escape ? 3 : 1);
    }
    return out;
}

}  // namespace

int HTTPD_readByte(HttpdConnection& connection)
{
    if (connection.buffered > 0 && connection.position >= connection.buffered) {
        connection.buffered = connection.receive(connection.buffer);
        connection.position = 0;
    }
    if (connection.buffered <= 0)
        return kEndOfInput;
    return static_cast<unsigned char>(connection.buffer[connection.position++]);
}

std::string HTTPD_readLine(HttpdConnection& connection, std::size_t most)
{
    std::string line;
    while (line.size() < most) {
        const int byte = HTTPD_readByte(connection);
        if (byte == '\n' && line.empty())
            return "\r";
        if (byte == '\n' || byte == kEndOfInput)
            break;
        line += static_cast<char>(byte);
    }
    return line;
}

void HTTPD_base64Decode(std::string_view text, std::string& out)
{
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const bool padded = text.find('=') != std::string_view::npos;
    std::uint32_t bits = 0;
    std::size_t collected = 0;
    for (const char c : takeUntil(text, "=")) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos)
            continue;
        bits |= static_cast<std::uint32_t>(value) << (kGroupDigits - 1 - collected) * kDigitBits;
        if (++collected < kGroupDigits)
            continue;
        if (!appendGroup(out, bits, kGroupBytes))
            return;
        bits = 0;
        collected = 0;
    }
    if (padded && collected > 0)
        appendGroup(out, bits, collected == 3 ? 2 : 1);
}

std::optional<PushCredentials> HTTPD_readBasicCredentials(HttpdConnection& connection)
{
    while (const auto line = readHeaderLine(connection))
        if (auto credentials = credentialsIn(*line))
            return credentials;
    return std::nullopt;
}

std::string HTTPD_readFormBody(HttpdConnection& connection)
{
    while (readHeaderLine(connection)) {
    }
    std::size_t remaining = connection.contentLength > 0 ? connection.contentLength : std::string::npos;
    std::string body;
    while (remaining > 0 && body.size() < kHttpdMaxBody) {
        const std::string line = HTTPD_readLine(connection, std::min(remaining, kHttpdMaxLine));
        if (line.empty())
            break;
        body += line;
        remaining -= line.size();
    }
    return percentDecoded(textHead(body, kHttpdMaxBody));
}

std::optional<std::string> HTTPD_parseSessionCookie(std::string_view line)
{
    constexpr std::string_view kCookie = "cookie:";
    constexpr std::size_t kMaxCookie = 63, kMaxName = 31, kMaxValue = 32;
    if (!startsWithNoCase(line, kCookie))
        return std::nullopt;
    line.remove_prefix(kCookie.size());
    // A line read keeps its carriage return, which is no part of the last cookie's value.
    HttpdTokenizer cookies = HTTPD_tokInit(takeUntil(line, "\r"), " \t;");
    HttpdTokenizer first = HTTPD_tokInit(HTTPD_tokNext(cookies, kMaxCookie), "= \t");
    if (!startsWithNoCase(HTTPD_tokNext(first, kMaxName), "sid"))
        return std::nullopt;
    return std::string(HTTPD_tokNext(first, kMaxValue));
}
