// The HTTP client's cookies: eight slots. A cookie goes back only to the server that set it, and by its path.
#pragma once

#include "gui/net/http_text.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct HttpCookie {
    std::string name;  ///< Empty in a free slot.
    std::string value;
    std::string path;
    bool root = false;  ///< It had no path or the path "/", so it goes with every request to its server.
    /// The server that set it. Another, even on the same host, has no business with it.
    std::string host;
    std::uint16_t port = kHttpDefaultPort;
};

using HttpCookieJar = std::array<HttpCookie, 8>;

/// Reads the value of a Set-Cookie line, which still has its line end; nothing when it is refused.
std::optional<HttpCookie> HTTP_parseSetCookie(std::string_view text);

/// Whether one cookie replaces the other: the same name, path and server.
bool HTTP_sameCookie(const HttpCookie& a, const HttpCookie& b);

/// Stores a cookie; false when the jar is full.
bool HTTP_storeCookie(HttpCookieJar& jar, const HttpCookie& cookie);

/// The Cookie line for a request, or an empty text.
std::string HTTP_buildCookieHeader(const HttpCookieJar& jar, const HttpTarget& target);
