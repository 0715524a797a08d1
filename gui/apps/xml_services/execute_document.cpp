#include "gui/apps/xml_services/execute_document.h"

#include "base/text.h"
#include "gui/apps/xml_services/encoding.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/markup/parser/text_decoder.h"
#include "gui/runtime/href.h"

#include <array>

namespace {

constexpr std::size_t kMaxItems = 3;
constexpr std::size_t kMaxItemUrl = 321;
constexpr std::size_t kMaxDecodedUrl = 3 * kMaxItemUrl;  // decoded, a byte of the code page may take three
constexpr std::size_t kMaxDocument = 511;
constexpr std::string_view kItemTag = "<ExecuteItem";

std::string decodedValue(std::string_view value)
{
    std::string escaped(value);
    BTX_escapeText(escaped);
    std::array<char, kMaxDecodedUrl + 1> buffer;
    const char* cursor = escaped.c_str();
    const std::string_view decoded =
        BTX_decodeText(cursor, buffer, TextMode::Attribute, {.encoding = QXX_documentEncoding()});
    return QXX_toDocumentText(GUI_unescapeValue(decoded), kMaxItemUrl);
}

/// The digit of a Priority attribute among some attributes.
std::optional<ExecutePriority> priorityIn(std::string_view attributes)
{
    takeUntil(attributes, "Priority=");
    if (attributes.size() < 2)
        return std::nullopt;
    return static_cast<ExecutePriority>(attributes[1] - '0');
}

ExecuteItem parseItem(std::string_view element)
{
    const std::string_view beforeUrl = takeUntil(element, "URL=");
    takeUntil(element, "\"");
    const std::string_view url = takeUntil(element, "\"");
    const auto afterUrl = priorityIn(takeUntil(element, ">"));
    return {priorityIn(beforeUrl).value_or(afterUrl.value_or(ExecutePriority::Always)), decodedValue(url)};
}

std::string_view entityFor(std::string_view character)
{
    constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}};
    for (const auto& [plain, entity] : kEntities)
        if (character == plain)
            return entity;
    return character < " " ? " " : character;
}

/// A text as an attribute's value, cut between characters and entities at `most` bytes.
std::string attributeValue(std::string_view text, std::size_t most = std::string::npos)
{
    std::string value;
    while (!text.empty()) {
        const std::size_t size = INL_firstUnit(text).size;
        const std::string_view piece = entityFor(textHead(text, size));
        if (piece.size() > most - value.size())
            break;
        value += piece;
        text.remove_prefix(size);
    }
    return value;
}

std::string responseData(const ExecuteItem& item)
{
    constexpr std::size_t kMaxPhrase = 95;
    if (item.refused)
        return attributeValue(LOC_phrase(Phrase::Busy), kMaxPhrase);
    const auto stream = QXX_parseStreamUri(item.url, /*anyCase=*/false);
    if (stream && stream->direction == StreamDirection::Receive && item.url.find("Stop") == std::string::npos)
        return std::to_string(STRM_localReceivePort());
    return "Success";
}

std::string responseWithin(std::span<const ExecuteItem> items, std::size_t longestUrl)
{
    std::string text = "<?xml version=\"1.0\"?>\r\n<NorvoIPPhoneResponse>\r\n";
    for (const ExecuteItem& item : items)
        if (!item.url.empty())
            text += std::string("\t<ResponseItem Status=\"") + (item.refused ? "1" : "0") + "\" Data=\"" +
                    responseData(item) + "\" URL=\"" + attributeValue(item.url, longestUrl) + "\"/>\r\n";
    return text + "</NorvoIPPhoneResponse>\r\n";
}

}  // namespace

std::vector<ExecuteItem> QXX_parseExecuteItems(std::string_view text)
{
    std::vector<ExecuteItem> items;
    takeUntil(text, kItemTag);
    while (!text.empty() && items.size() < kMaxItems)
        items.push_back(parseItem(takeUntil(text, kItemTag)));
    return items;
}

bool QXX_addDeferredItem(std::string& document, std::string_view url)
{
    constexpr std::string_view kEnd = "</NorvoIPPhoneExecute>";
    std::string grown =
        document.empty() ? "<NorvoIPPhoneExecute>\n" : document.substr(0, document.size() - kEnd.size());
    grown.append("<ExecuteItem URL=\"").append(attributeValue(url)).append("\"/>\n").append(kEnd);
    if (grown.size() > kMaxDocument)
        return false;
    document = std::move(grown);
    return true;
}

std::string QXX_formatResponse(std::span<const ExecuteItem> items)
{
    // The longest URLs give way first, so that a short one is never cut for the sake of a long one.
    std::size_t longestUrl = kMaxDocument;
    std::string text = responseWithin(items, longestUrl);
    while (text.size() > kMaxDocument && longestUrl > 0) {
        longestUrl -= std::clamp<std::size_t>((text.size() - kMaxDocument) / kMaxItems, 1, longestUrl);
        text = responseWithin(items, longestUrl);
    }
    return text;
}
