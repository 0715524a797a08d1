#include "gui/apps/xml_services/urls.h"

#include "base/text.h"
#include "gui/apps/xml_services/app.h"
#include "gui/runtime/href.h"

namespace {

constexpr std::size_t kUrlEventBudget = 295;
constexpr std::size_t kMaxShortRequest = 79;

constexpr std::pair<std::string_view, StreamDirection> kStreamSchemes[] = {
    {"RTPRx:", StreamDirection::Receive},
    {"RTPMRx:", StreamDirection::Receive},
    {"RTPTx:", StreamDirection::Transmit},
    {"RTPMTx:", StreamDirection::Transmit},
};

bool isOwnParameter(std::string_view name)
{
    return name == "href" || name == "url" || name == "event" || name == kQxxItemParameter;
}

bool queryHolds(std::string_view url, std::string_view pair)
{
    takeUntil(url, "?");
    while (!url.empty())
        if (takeUntil(url, "&") == pair)
            return true;
    return false;
}

void addField(std::string& url, std::string_view name, std::string_view value)
{
    if (name.starts_with(kQxxFieldPrefix))
        name.remove_prefix(kQxxFieldPrefix.size());
    const std::string pair = GUI_unescapeValue(name) + "=" + GUI_unescapeValue(value);
    if (!queryHolds(url, pair) && url.size() + 1 + pair.size() < kQxxBufferSize)
        url += (url.find('?') == std::string::npos ? "?" : "&") + pair;
}

}  // namespace

std::string QXX_buildUrlEvent(std::string_view url)
{
    return Href("event=URL").add("url", url).text();
}

bool QXX_isUrlTooLong(std::string_view url)
{
    const auto ampersands = static_cast<std::size_t>(std::ranges::count(url, '&'));
    return url.size() + ampersands * (kPairSeparator.size() - 1) > kUrlEventBudget;
}

std::string QXX_shortRequest(std::string_view start, std::string_view value)
{
    return Href(start).append(textHead(value, kMaxShortRequest - start.size())).text();
}

std::string QXX_buildPageUrl(std::string_view url, const KeyValueList* parameters)
{
    std::string page = GUI_unescapeValue(textHead(url, kQxxBufferSize - 1));
    std::replace(std::ranges::find(page, '?'), page.end(), ';', '&');
    for (const TextEntry entry : TextEntries(parameters))
        if (!isOwnParameter(entry.name) && !entry.value.empty())
            addField(page, entry.name, entry.value);
    return page;
}

std::optional<StreamUri> QXX_parseStreamUri(std::string_view uri, bool anyCase)
{
    for (const auto& [scheme, direction] : kStreamSchemes)
        if (anyCase ? startsWithNoCase(uri, scheme) : uri.starts_with(scheme))
            return StreamUri{direction, textAfter(uri, scheme.size())};
    return std::nullopt;
}
