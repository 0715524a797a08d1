// The small parsers of the HTTP client: URLs, dates and searches in header lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr std::string_view kHttpScheme = "http://";
constexpr std::uint16_t kHttpDefaultPort = 80;

/// A date that a reply does not give.
constexpr std::int32_t kHttpNoDate = 0x7FFFFFFF;

/// Where a request goes.
struct HttpTarget {
    std::string host;
    std::uint16_t port = kHttpDefaultPort;
    std::string path;  ///< Without its leading "/".
};

/// Whether a URL begins with "http://", in any case.
bool HTTP_isHttpUrl(std::string_view url);

/// Takes an http URL apart; nothing for any other URL.
std::optional<HttpTarget> HTTP_parseUrl(std::string_view url);

/// Where a redirect leads: a reference as servers send it ("/a", "a", "../a", "//host/a", "?q" or a whole URL) taken
/// against the URL of the request that got it.
std::string HTTP_resolveUrl(std::string_view base, std::string_view reference);

/// Reads the host (63 characters are kept) and, after a ":", the port. Returns the number of characters consumed.
std::size_t HTTP_parseHostPort(std::string_view text, std::string& host, std::uint16_t& port);

/// Seconds since 1970 of a date such as "Sun, 06 Nov 1994 08:49:37 GMT"; kHttpNoDate for "-", 0 for no date.
std::int32_t HTTP_parseHttpDate(std::string_view text);

/// The first position of the earliest character of `set` that occurs at all, or npos.
std::size_t HTTP_findAnyChar(std::string_view text, std::string_view set);

/// The first position of a word in any case, or npos.
std::size_t HTTP_findNoCase(std::string_view text, std::string_view word);

/// Whether a text is a dotted IPv4 address.
bool HTTP_isDottedAddress(const std::string& text);

/// Whether a text is decimal digits only, after an optional "-".
bool HTTP_isDecimalText(std::string_view text);

/// Whether a text is hexadecimal digits only, after an optional "0x".
bool HTTP_isHexText(std::string_view text);
