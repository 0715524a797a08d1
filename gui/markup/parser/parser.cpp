#include "gui/markup/parser/parser.h"

#include "base/text.h"
#include "gui/markup/parser/grammar.h"
#include "gui/markup/parser/tokenizer.h"

#include <array>
#include <utility>

namespace {

constexpr std::size_t kTokenCapacity = 8704;

// The grammar nests five deep. The rest is for unknown elements, and keeps a hostile page from exhausting the stack.
constexpr int kMaxDepth = 32;

struct {
    std::array<char, kTokenCapacity> tokenBuffer = {};
    DecodeOptions options;
    const char* contentCursor = nullptr;
} parse;

/// How far one element has been read.
struct ElementState {
    Element element;  ///< The context, until the element's own name is read.
    int depth = 0;
    bool open = false;
    bool named = false;
    bool closing = false;
    bool content = false;  ///< The next token is a text.
    bool attributeHeld = false;
    bool equals = false;
    std::array<char, 32> attribute = {};
};

enum class Step { More, Done, Error };

bool parseElement(const char*& cursor, Element context, int depth);

Step moreIf(bool accepted)
{
    return accepted ? Step::More : Step::Error;
}

Step onTagOpen(ElementState& state, const char*& cursor)
{
    if (!std::exchange(state.open, true))
        return Step::More;
    state.content = true;
    return moreIf(state.named && parseElement(cursor, state.element, state.depth + 1));
}

Step onName(ElementState& state, std::string_view name)
{
    if (!state.named) {
        state.element = BTX_lookupKeyword(state.element, name).value_or(Element::Unknown);
        state.open = state.named = true;
        BTX_callHandler(state.element, ElementEvent::Start);
        return Step::More;
    }
    if (state.closing)
        return Step::More;  // Any closing tag closes the open element.
    copyText(state.attribute, name);
    return moreIf(!std::exchange(state.attributeHeld, true));
}

Step onValue(ElementState& state, std::string_view value)
{
    if (!state.equals)
        return Step::Error;
    BTX_dispatchAttribute(state.element, state.attribute.data(), value);
    state.attributeHeld = state.equals = false;
    return Step::More;
}

Step onStartTagEnd(ElementState& state, const char*& cursor)
{
    parse.contentCursor = cursor;
    BTX_callHandler(state.element, ElementEvent::TagClosed);
    cursor = parse.contentCursor;
    state.content = true;
    return Step::More;
}

Step onText(ElementState& state, std::string_view text)
{
    BTX_callHandler(state.element, ElementEvent::Text, text);
    state.content = false;
    return Step::More;
}

Step onEnd(const ElementState& state)
{
    BTX_callHandler(state.element, ElementEvent::End);
    return Step::Done;
}

Step accept(ElementState& state, const Token& token, const char*& cursor)
{
    if (token.kind == TokenKind::TagOpen)
        return onTagOpen(state, cursor);
    if (token.kind == TokenKind::Name)
        return onName(state, token.text);
    if (!state.named)
        return Step::Error;  // Or a tag without a name would speak to the handler of its parent.

    switch (token.kind) {
    case TokenKind::ClosingTagOpen: return moreIf(!std::exchange(state.closing, true));
    case TokenKind::EmptyTagClose: return onEnd(state);
    case TokenKind::TagClose: return state.closing ? onEnd(state) : onStartTagEnd(state, cursor);
    case TokenKind::Equals: return moreIf(!std::exchange(state.equals, true));
    case TokenKind::Value: return onValue(state, token.text);
    case TokenKind::Text: return onText(state, token.text);
    default: return Step::Error;
    }
}

bool parseElement(const char*& cursor, Element context, int depth)
{
    ElementState state = {.element = context, .depth = depth};
    Step step = moreIf(depth < kMaxDepth);
    while (step == Step::More)
        step = accept(state, BTX_nextToken(cursor, parse.tokenBuffer, state.content, parse.options), cursor);
    return step == Step::Done;
}

}  // namespace

bool BTX_parseDocument(const char* text, const KeyValueList* entities, TextEncoding encoding)
{
    parse.options.rawText = false;
    parse.options.entities = entities;
    parse.options.encoding = encoding;
    const bool parsed = BTX_parseElement(text, Element::Deck);
    parse.options.entities = nullptr;
    parse.options.encoding = TextEncoding::Utf8;
    return parsed;
}

bool BTX_parseElement(const char*& cursor, Element context)
{
    return cursor && parseElement(cursor, context, 0);
}

DecodeOptions& BTX_parseOptions()
{
    return parse.options;
}

void BTX_resetTextMode()
{
    parse.options.keepLineBreaks = false;
}

const char*& BTX_contentCursor()
{
    return parse.contentCursor;
}

void BTX_dispatchAttribute(Element element, std::string_view name, std::string_view value)
{
    if (const auto attribute = BTX_lookupAttribute(element, name))
        BTX_callHandler(element, *attribute, value);
}
