#include "gui/net/http_text.h"

#include "base/text.h"
#include "gui/runtime/date_format.h"
#include "lib5183/addresses.h"

#include <cctype>
#include <vector>

namespace {

constexpr std::size_t kMaxHost = 63;

bool isHostCharacter(char c)
{
    return isDigit(c) || (asciiLower(c) >= 'a' && asciiLower(c) <= 'z') || c == '-' || c == '.';
}

/// Removes and returns the run of accepted characters at the start of `rest`.
std::string_view takeWhile(std::string_view& rest, bool (*accept)(char))
{
    const std::string_view run(rest.begin(), std::ranges::find_if_not(rest, accept));
    rest.remove_prefix(run.size());
    return run;
}

/// Removes and returns the next field of a date. Old servers join day, month and year with dashes.
std::string_view takeDateField(std::string_view& rest)
{
    constexpr std::string_view kSeparators = " :-";
    rest = textAfter(rest, rest.find_first_not_of(kSeparators));
    const std::string_view field = textHead(rest, rest.find_first_of(kSeparators));
    rest.remove_prefix(field.size());
    return field;
}

int takeDateNumber(std::string_view& rest)
{
    constexpr int kLargest = 9999;
    return std::min(leadingNumber(takeDateField(rest)), kLargest);
}

/// Whether a reference names its own scheme, as "http:" or "Dial:" do.
bool hasScheme(std::string_view reference)
{
    const std::string_view scheme = textHead(reference, reference.find(':'));
    const auto isSchemeCharacter = [](char c) { return isLetterOrDigit(c) || c == '+' || c == '-' || c == '.'; };
    return scheme.size() < reference.size() && !scheme.empty() && !isDigit(scheme.front()) &&
           std::ranges::all_of(scheme, isSchemeCharacter);
}

/// A path, which begins with "/", with its "." and ".." segments taken out, as a server would take them.
std::string withoutDotSegments(std::string_view path)
{
    std::vector<std::string_view> kept;
    bool endsInFolder = false;
    path.remove_prefix(1);
    for (bool more = true; more;) {
        more = path.find('/') != std::string_view::npos;
        const std::string_view segment = takeUntil(path, "/");
        endsInFolder = segment == "." || segment == "..";
        if (segment == ".." && !kept.empty())
            kept.pop_back();
        else if (!endsInFolder)
            kept.push_back(segment);
    }
    std::string joined;
    for (const std::string_view segment : kept)
        joined.append("/").append(segment);
    return joined.empty() || endsInFolder ? joined + "/" : joined;
}

/// "http://host:port" of a URL.
std::string_view originOf(std::string_view url)
{
    const std::string_view rest = textAfter(url, kHttpScheme.size());
    return textHead(url, kHttpScheme.size() + std::min(rest.find_first_of("/?#"), rest.size()));
}

}  // namespace

std::string HTTP_resolveUrl(std::string_view base, std::string_view reference)
{
    if (hasScheme(reference) || !HTTP_isHttpUrl(base))
        return std::string(reference);
    reference = textHead(reference, reference.find('#'));  // a fragment is no server's business
    base = textHead(base, base.find('#'));
    if (reference.starts_with("//"))
        return std::string("http:").append(reference);
    if (reference.empty())
        return std::string(base);
    const std::string_view origin = originOf(base);
    std::string_view basePath = textAfter(base, origin.size());
    basePath = textHead(basePath, basePath.find('?'));
    if (basePath.empty())
        basePath = "/";
    const std::size_t queryStart = std::min(reference.find('?'), reference.size());
    std::string path(textHead(reference, queryStart));
    if (path.empty())
        path = basePath;
    else if (!path.starts_with('/'))
        path.insert(0, textHead(basePath, basePath.rfind('/') + 1));
    return std::string(origin).append(withoutDotSegments(path)).append(textAfter(reference, queryStart));
}

bool HTTP_isHttpUrl(std::string_view url)
{
    return startsWithNoCase(url, kHttpScheme);
}

std::optional<HttpTarget> HTTP_parseUrl(std::string_view url)
{
    if (!HTTP_isHttpUrl(url))
        return std::nullopt;
    HttpTarget target;
    url.remove_prefix(kHttpScheme.size());
    url.remove_prefix(HTTP_parseHostPort(url, target.host, target.port));
    target.path = textAfter(url, url.starts_with('/') ? 1 : 0);
    return target;
}

std::size_t HTTP_parseHostPort(std::string_view text, std::string& host, std::uint16_t& port)
{
    std::string_view rest = text;
    host = textHead(takeWhile(rest, isHostCharacter), kMaxHost);
    if (rest.starts_with(':')) {
        rest.remove_prefix(1);
        // A number that is no port becomes 0, to which nothing connects, and not some other port.
        if (const std::string_view digits = takeWhile(rest, isDigit); !digits.empty())
            port = parseNumber<std::uint16_t>(digits).value_or(0);
    }
    return text.size() - rest.size();
}

std::int32_t HTTP_parseHttpDate(std::string_view text)
{
    constexpr int kTmBaseYear = 1900;
    if (text.find(',') == std::string_view::npos)
        return 0;
    takeUntil(text, ",");
    if (trimmed(text).starts_with('-'))
        return kHttpNoDate;
    std::tm time = {};
    time.tm_mday = takeDateNumber(text);
    time.tm_mon = WIN_monthIndex(takeDateField(text));
    time.tm_year = takeDateNumber(text) - kTmBaseYear;
    time.tm_hour = takeDateNumber(text);
    time.tm_min = takeDateNumber(text);
    time.tm_sec = takeDateNumber(text);
    return static_cast<std::int32_t>(std::min<std::int64_t>(WIN_mktime(time), kHttpNoDate - 1));
}

std::size_t HTTP_findAnyChar(std::string_view text, std::string_view set)
{
    for (const char c : set)
        if (const std::size_t position = text.find(c); position != std::string_view::npos)
            return position;
    return std::string_view::npos;
}

std::size_t HTTP_findNoCase(std::string_view text, std::string_view word)
{
    for (std::size_t position = 0; position + word.size() <= text.size(); ++position)
        if (startsWithNoCase(textAfter(text, position), word))
            return position;
    return std::string_view::npos;
}

bool HTTP_isDottedAddress(const std::string& text)
{
    std::uint32_t address = 0;
    return StringToIpAddr(&address, text.c_str()) != 0;
}

bool HTTP_isDecimalText(std::string_view text)
{
    return std::ranges::all_of(textAfter(text, text.starts_with('-') ? 1 : 0), isDigit);
}

bool HTTP_isHexText(std::string_view text)
{
    return std::ranges::all_of(textAfter(text, startsWithNoCase(text, "0x") ? 2 : 0),
                               [](unsigned char c) { return std::isxdigit(c) != 0; });
}
