// The reading half of a small HTTP server: lines, Basic credentials, a form body and a session cookie. It takes its
// bytes from a function, so it knows no socket.
#pragma once

#include "gui/push/push_credentials.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

/// The most characters of a line, and of the text that one receive or one decoding gives.
constexpr std::size_t kHttpdMaxLine = 399;
constexpr std::size_t kHttpdMaxBody = 899;

struct HttpdConnection {
    std::function<int(std::span<char>)> receive;  ///< Fills the span; a count of 0 or less ends the input for good.
    std::array<char, kHttpdMaxLine> buffer{};
    int position = 1;
    int buffered = 1;
    int contentLength = 0;  ///< Of the last Content-Length line; 0 when there was none.
};

/// The next byte, or -1 at the end of the input.
int HTTPD_readByte(HttpdConnection& connection);

/// The next line with its carriage return (a bare line feed reads as one); empty at the end of the input.
std::string HTTPD_readLine(HttpdConnection& connection, std::size_t most = kHttpdMaxLine);

/// Appends the Base64 decoding of a text, as far as `out` stays within 399 characters.
void HTTPD_base64Decode(std::string_view text, std::string& out);

/// Reads header lines until one carries Basic credentials; nothing when the headers end first.
std::optional<PushCredentials> HTTPD_readBasicCredentials(HttpdConnection& connection);

/// Skips the remaining header lines and reads the body, percent-decoded.
std::string HTTPD_readFormBody(HttpdConnection& connection);

/// The value of a cookie line's first cookie, when its name begins with "sid".
std::optional<std::string> HTTPD_parseSessionCookie(std::string_view line);
