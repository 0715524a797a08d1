#include "gui/markup/deck_store.h"

#include "assets/builtin_document.h"
#include "base/text.h"
#include "gui/markup/parser/parser.h"

#include <functional>
#include <map>
#include <string>

namespace {

constexpr std::size_t kMaxIdLength = 31;
constexpr std::size_t kMaxStartTagLength = 105;
constexpr std::string_view kCardEndTag = "</card>";

// The document, its decks and its cards all share one handler, which tells them apart by how deep they lie.
constexpr int kDeckDepth = 2;
constexpr int kCardDepth = 3;

struct StoredCard {
    const char* builtin = nullptr;
    std::string copy;
};

template <typename Value>
using ById = std::map<std::string, Value, std::less<>>;

ById<ById<StoredCard>> decks;

struct {
    const char* document = nullptr;
    int depth = 0;
    std::string deckId;
    std::string cardId;
} filing;

bool isBuiltin(const char* text)
{
    const std::string_view document = ASSET_builtinDocument();
    return !std::less()(text, document.data()) && std::less()(text, document.data() + document.size());
}

void setId(std::string_view id)
{
    if (filing.depth == kDeckDepth)
        filing.deckId = textHead(id, kMaxIdLength);
    else if (filing.depth >= kCardDepth)
        filing.cardId = textHead(id, kMaxIdLength);
}

/// Files the card whose start tag was just read, and has the parser skip its content.
void fileCard()
{
    const char*& cursor = BTX_contentCursor();
    const std::string_view before(filing.document, cursor);
    const std::size_t start = before.rfind('<');
    const char* endTag = std::strstr(cursor, kCardEndTag.data());
    if (start == std::string_view::npos || before.size() - start > kMaxStartTagLength || !endTag)
        return;
    BTX_storeCard(filing.deckId, filing.cardId, {filing.document + start, endTag + kCardEndTag.size()});
    cursor = endTag;
}

}  // namespace

void BTX_initDeckStore()
{
    decks.clear();
    BTX_parseDeckText(ASSET_builtinDocument().data());
}

bool BTX_parseDeckText(const char* text)
{
    filing.document = text;
    filing.depth = 0;
    return BTX_parseElement(text, Element::StoreRoot);
}

void BTX_storeCard(std::string_view deckId, std::string_view cardId, std::string_view text)
{
    decks[std::string(deckId)][std::string(cardId)] =
        isBuiltin(text.data()) ? StoredCard{text.data(), {}} : StoredCard{nullptr, std::string(text)};
}

const char* BTX_findCard(std::string_view deckId, std::string_view cardId)
{
    const auto deck = decks.find(deckId);
    if (deck == decks.end())
        return nullptr;
    const auto card = deck->second.find(cardId);
    if (card == deck->second.end())
        return nullptr;
    return card->second.builtin ? card->second.builtin : card->second.copy.c_str();
}

void BTX_onRoot(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start:
        ++filing.depth;
        setId("");
        break;
    case ElementEvent::Id: setId(text); break;
    case ElementEvent::TagClosed:
        if (filing.depth >= kCardDepth)
            fileCard();
        break;
    case ElementEvent::End: --filing.depth; break;
    default: break;
    }
}
