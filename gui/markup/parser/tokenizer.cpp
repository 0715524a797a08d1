#include "gui/markup/parser/tokenizer.h"

#include "base/text.h"

namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// What follows the first `end` in a text, or the end of the text.
const char* after(const char* text, const char* end)
{
    const char* found = std::strstr(text, end);
    return found ? found + std::strlen(end) : text + std::strlen(text);
}

const char* skipSpaceAndComments(const char* text)
{
    for (;;) {
        if (isSpace(text[0]))
            ++text;
        else if (text[0] == '<' && text[1] == '!')
            text = after(text, "-->");
        else if (text[0] == '<' && text[1] == '?')
            text = after(text, ">");
        else
            return text;
    }
}

bool take(const char*& cursor, char c)
{
    const bool found = *cursor == c;
    cursor += found ? 1 : 0;
    return found;
}

Token readName(const char*& cursor, std::span<char> output)
{
    const char* start = cursor;
    while (isLetterOrDigit(*cursor))
        ++cursor;
    return {TokenKind::Name, {output.data(), copyText(output, {start, cursor})}};
}

}  // namespace

Token BTX_nextToken(const char*& cursor, std::span<char> output, bool content, const DecodeOptions& options)
{
    if (!content)
        cursor = skipSpaceAndComments(cursor);
    if (*cursor == '\0')
        return {TokenKind::EndOfText};
    if (content)
        return {TokenKind::Text, BTX_decodeText(cursor, output, TextMode::Content, options)};
    if (isLetterOrDigit(*cursor))
        return readName(cursor, output);

    switch (*cursor++) {
    case '<': return {take(cursor, '/') ? TokenKind::ClosingTagOpen : TokenKind::TagOpen};
    case '/': return {take(cursor, '>') ? TokenKind::EmptyTagClose : TokenKind::BadCharacter};
    case '>': return {TokenKind::TagClose};
    case '=': return {TokenKind::Equals};
    case '"': return {TokenKind::Value, BTX_decodeText(cursor, output, TextMode::Attribute, options)};
    default: return {TokenKind::BadCharacter};
    }
}
