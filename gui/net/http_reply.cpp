#include "gui/net/http_reply.h"

#include "base/text.h"

#include <limits>
#include <optional>

namespace {

constexpr std::size_t kMaxLine = 1549;
constexpr std::size_t kMaxStatusLine = 63;
constexpr std::size_t kMaxReason = 19;
constexpr std::size_t kMaxNamedUrl = 320;

bool contains(std::string_view text, std::string_view word)
{
    return HTTP_findNoCase(text, word) != std::string_view::npos;
}

void readStatusLine(HttpReplyHead& reply, std::string_view line)
{
    line = textHead(line, kMaxStatusLine);
    takeUntil(line, " ");
    if (line.empty())
        return;
    reply.status = leadingNumber(takeUntil(line, " "));
    reply.reason = textHead(line, kMaxReason);
}

std::uint16_t digitsOf(std::string_view text)
{
    constexpr int kMost = std::numeric_limits<std::uint16_t>::max();
    int number = 0;
    for (const char c : text)
        if (isDigit(c))
            number = std::min(number * 10 + (c - '0'), kMost);
    return static_cast<std::uint16_t>(number);
}

void readRefresh(HttpRequest& request, std::string_view value)
{
    const bool namesUrl = value.find(';') != std::string_view::npos;
    request.reply.refreshSeconds = digitsOf(takeUntil(value, ";"));
    if (!namesUrl)
        return;
    if (value.find('=') != std::string_view::npos)
        takeUntil(value, "=");
    value = trimmed(value);
    // A path of the same server would otherwise be taken for a host.
    const std::string url = value.starts_with('/')
                                ? HTTP_resolveUrl(request.url, value)
                                : std::string(HTTP_isHttpUrl(value) ? "" : kHttpScheme).append(value);
    // Cut, it would name another page: the page then stays.
    if (url.size() > kMaxNamedUrl)
        request.reply.refreshSeconds = 0;
    else
        request.url = url;
}

/// A Location that is missing, or too long to be taken whole, leaves the redirect without a place to go.
void readLocation(HttpRequest& request, std::string_view value)
{
    if (value.empty())
        return;
    std::string url = HTTP_resolveUrl(request.url, value);
    if (url.size() > kMaxNamedUrl)
        return;
    request.url = std::move(url);
    request.reply.located = true;
}

/// Whether a coding header names one that the client does not read.
bool isCoded(std::string_view value)
{
    return !value.empty() && !equalsNoCase(value, "identity");
}

/// The charset that a Content-Type names, which may stand in quotes and have blanks around its "="; none when it names
/// none.
std::optional<std::string_view> charsetOf(std::string_view value)
{
    takeUntil(value, ";");
    while (!value.empty()) {
        std::string_view charset = takeUntil(value, ";");
        if (equalsNoCase(trimmed(takeUntil(charset, "=")), "charset")) {
            charset = trimmed(charset);
            if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"')
                charset = charset.substr(1, charset.size() - 2);
            return charset;
        }
    }
    return std::nullopt;
}

void readContentType(HttpReplyHead& reply, std::string_view value)
{
    if (contains(value, "HTML"))
        reply.content = HttpContent::Html;
    else if (contains(value, "XML"))
        reply.content = HttpContent::Xml;
    else if (contains(value, "TEXT"))
        reply.content = HttpContent::Text;
    const auto charset = charsetOf(value);
    reply.namesCharset = charset.has_value();
    reply.utf8 = charset && equalsNoCase(*charset, "UTF-8");
}

/// The cookie goes back to the server that set it, and to no other.
void readCookie(HttpCookieJar& jar, const HttpTarget& server, std::string_view value)
{
    auto cookie = HTTP_parseSetCookie(std::string(value) + "\r");
    if (!cookie)
        return;
    cookie->host = server.host;
    cookie->port = server.port;
    HTTP_storeCookie(jar, *cookie);
}

void readHeaderLine(HttpReplyParser& parser, HttpRequest& request, HttpCookieJar& jar, const HttpTarget& server,
                    std::string_view line)
{
    std::string_view value = line;
    const std::string_view name = takeUntil(value, ":");
    value = trimmed(value);
    if (startsWithNoCase(line, "HTTP/"))
        readStatusLine(request.reply, line);
    else if (equalsNoCase(name, "Location") && HTTP_isRedirect(request.reply.status))
        readLocation(request, value);
    else if (equalsNoCase(name, "Content-Length"))
        parser.remaining = parseNumber<std::size_t>(value);
    else if (equalsNoCase(name, "Refresh"))
        readRefresh(request, value);
    else if (equalsNoCase(name, "Content-Type"))
        readContentType(request.reply, value);
    else if (equalsNoCase(name, "Expires"))
        parser.expires = HTTP_parseHttpDate(value);
    else if (equalsNoCase(name, "Date"))
        parser.date = HTTP_parseHttpDate(value);
    else if (equalsNoCase(name, "Set-Cookie"))
        readCookie(jar, server, value);
    else if (equalsNoCase(name, "Transfer-Encoding") || equalsNoCase(name, "Content-Encoding"))
        request.reply.unreadable = request.reply.unreadable || isCoded(value);
}

void endHeaders(const HttpReplyParser& parser, HttpRequest& request)
{
    const bool dated = parser.date != kHttpNoDate && parser.expires != kHttpNoDate;
    request.reply.expired = dated && parser.date >= parser.expires;
    // Read as it stands, a coded body would pass its framing or its compressed bytes off as the document.
    request.state = request.reply.unreadable ? HttpState::Finished : HttpState::ReadingBody;
}

/// Consumes `data` up to the end of the current header line.
void takeHeaderLine(HttpReplyParser& parser, HttpRequest& request, HttpCookieJar& jar, const HttpTarget& server,
                    std::string_view& data)
{
    const bool complete = data.find('\n') != std::string_view::npos;
    parser.line += textHead(takeUntil(data, "\n"), kMaxLine - parser.line.size());
    if (!complete)
        return;
    std::string_view line = parser.line;
    line = takeUntil(line, "\r");
    if (line.empty())
        endHeaders(parser, request);
    else
        readHeaderLine(parser, request, jar, server, line);
    parser.line.clear();
}

void streamPiece(HttpRequest& request, std::string_view piece)
{
    if (piece.empty() || !request.completion)
        return;
    request.body = piece;
    request.completion(request);
    request.body.clear();
}

void takeBody(HttpReplyParser& parser, HttpRequest& request, std::string_view data)
{
    if (parser.remaining) {
        data = textHead(data, *parser.remaining);
        *parser.remaining -= data.size();
    }
    parser.sawBody = parser.sawBody || !data.empty();
    if (request.room == kHttpStreaming)
        streamPiece(request, data);
    else
        request.body += textHead(data, request.room - 1 - request.body.size());
    if (parser.remaining == 0U || request.body.size() + 1 == request.room)
        request.state = HttpState::Finished;
}

}  // namespace

void HTTP_onResponseData(HttpReplyParser& parser, HttpRequest& request, HttpCookieJar& jar, const HttpTarget& server,
                         std::string_view data)
{
    while (request.state == HttpState::ReadingHeaders && !data.empty())
        takeHeaderLine(parser, request, jar, server, data);
    if (request.state == HttpState::ReadingBody)
        takeBody(parser, request, data);
}
