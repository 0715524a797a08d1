// The HTTP client's cookies: eight slots, matched by path alone.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct HttpCookie {
    std::string name;  ///< Empty in a free slot.
    std::string value;
    std::string path;
    bool root = false;  ///< It had no path or the path "/", so it goes with every request.
};

using HttpCookieJar = std::array<HttpCookie, 8>;

/// Reads the value of a Set-Cookie line, which still has its line end; nothing when it is refused.
std::optional<HttpCookie> HTTP_parseSetCookie(std::string_view text);

/// Whether one cookie replaces the other.
bool HTTP_sameCookie(const HttpCookie& a, const HttpCookie& b);

/// Stores a cookie; false when the jar is full.
bool HTTP_storeCookie(HttpCookieJar& jar, const HttpCookie& cookie);

/// The Cookie line for a request path (without its leading "/"), or an empty text.
std::string HTTP_buildCookieHeader(const HttpCookieJar& jar, std::string_view path);
