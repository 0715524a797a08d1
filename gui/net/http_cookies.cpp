/*
 * Parses Set-Cookie values, keeps the cookies in a fixed jar and builds the Cookie line for a
 * request. The parser leaves host and port at their defaults; the caller must fill them in before
 * storing, because both replacing and sending compare them.
 */
#include "gui/net/http_cookies.h"

#include "base/text.h"
#include "gui/net/http_text.h"

namespace {

constexpr std::size_t kMaxName = 47;
constexpr std::size_t kMaxValue = 47;
constexpr std::size_t kMaxPath = 63;
constexpr std::size_t kMaxHeader = 125;  // without its line end

/// Removes and returns the value at the start of `rest`; nothing when it has no end.
std::optional<std::string_view> takeValue(std::string_view& rest)
{
    const std::size_t end = HTTP_findAnyChar(rest, "; \t\r\n");
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = textHead(rest, end);
    rest.remove_prefix(end);
    return value;
}

bool isFromServer(const HttpCookie& cookie, const std::string& host, std::uint16_t port)
{
    return equalsNoCase(cookie.host, host) && cookie.port == port;
}

bool goesWith(const HttpCookie& cookie, const HttpTarget& target)
{
    // The path is compared as a plain prefix without its first character: "/app" goes with the
    // target path "app/list", and with "apple" too.
    return !cookie.name.empty() && isFromServer(cookie, target.host, target.port) &&
           (cookie.root || target.path.starts_with(textAfter(cookie.path, 1)));
}

}  // namespace

std::optional<HttpCookie> HTTP_parseSetCookie(std::string_view text)
{
    constexpr std::string_view kPathAttribute = "path=";
    text = textAfter(text, text.find_first_not_of(" \t"));
    const std::string_view name = takeUntil(text, "=");
    const auto value = takeValue(text);
    if (!value)
        return std::nullopt;

    HttpCookie cookie;
    cookie.name = textHead(name, kMaxName);
    cookie.value = textHead(*value, kMaxValue);
    cookie.root = true;
    // Only the text behind the value is searched, so "path=" inside the value does not count.
    // "a=1; Path=/x" with its line end gives name "a", value "1" and path "/x".
    const std::size_t attribute = HTTP_findNoCase(text, kPathAttribute);
    if (attribute == std::string_view::npos)
        return cookie;
    text.remove_prefix(attribute + kPathAttribute.size());
    const auto path = takeValue(text);
    if (!path)
        return std::nullopt;
    cookie.path = textHead(*path, kMaxPath);
    cookie.root = cookie.path == "/";
    return cookie;
}

bool HTTP_sameCookie(const HttpCookie& a, const HttpCookie& b)
{
    // Paths are ignored between two root cookies, so one without a path replaces one with "/".
    return a.name == b.name && a.root == b.root && (a.root || a.path == b.path) && isFromServer(a, b.host, b.port);
}

bool HTTP_storeCookie(HttpCookieJar& jar, const HttpCookie& cookie)
{
    // The same cookie is sought before a free slot, so it can be replaced in a full jar and is
    // never held twice.
    auto* slot = std::ranges::find_if(jar, [&](const HttpCookie& held) { return HTTP_sameCookie(held, cookie); });
    if (slot == jar.end())
        slot = std::ranges::find_if(jar, [](const HttpCookie& held) { return held.name.empty(); });
    if (slot == jar.end())
        return false;
    *slot = cookie;
    return true;
}

std::string HTTP_buildCookieHeader(const HttpCookieJar& jar, const HttpTarget& target)
{
    std::string header;
    for (const HttpCookie& cookie : jar) {
        if (!goesWith(cookie, target))
            continue;
        const std::string pair = (header.empty() ? "Cookie: " : "; ") + cookie.name + "=" + cookie.value;
        // A pair that does not fit is left out whole, and a later, shorter one may still go in:
        // after 100 characters, 30 more are refused but 20 are taken.
        if (header.size() + pair.size() <= kMaxHeader)
            header += pair;
    }
    return header.empty() ? header : header + "\r\n";
}
