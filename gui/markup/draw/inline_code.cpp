#include "gui/markup/draw/inline_code.h"

#include "lib5183/text_conversion.h"

namespace {

TextUnit firstCode(std::string_view text)
{
    if (text.size() < kInlineCodeSize)
        return {text.size(), 0, {}, true};
    return {kInlineCodeSize, 0, InlineCode(static_cast<InlineKind>(text[1]), text[2], text[3]), true};
}

TextUnit firstCharacter(std::string_view text)
{
    char terminated[UTF8_CHAR_SIZE];
    copyText(terminated, text);
    std::uint32_t codePoint = 0;
    const int size = GUI_decodeUTF8(&codePoint, terminated);
    return {static_cast<std::size_t>(size), codePoint, {}, false};
}

}  // namespace

TextUnit INL_firstWideUnit(std::string_view text)
{
    return INL_startsWithCode(text) ? firstCode(text) : firstCharacter(text);
}

std::string_view INL_takeLine(std::string_view& rest)
{
    const std::string_view text = rest;
    while (!rest.empty() && rest.front() != '\n')
        INL_takeUnit(rest);
    const std::string_view line = textHead(text, text.size() - rest.size());
    rest = textAfter(rest, 1);
    return line;
}

std::string_view INL_head(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t length = 0;
    for (std::size_t next = 0; next <= bytes; next += INL_firstUnit(textAfter(text, next)).size)
        length = next;
    return textHead(text, length);
}
