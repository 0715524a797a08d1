#include "gui/runtime/href.h"

#include "gui/locale/locale.h"
#include "lib5183/call_block.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kMaxEncodedLength = 255;

char escaped(char c)
{
    switch (c) {
    case '&': return kEscapedAmpersand;
    case '<': return kEscapedLess;
    case '>': return kEscapedGreater;
    default: return c;
    }
}

std::string mapped(std::string_view text, char (*map)(char))
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

/// Outside text in a form in which the text decoder finds no entity, phrase key or closing quote.
void appendLiteral(std::string& out, std::string_view text)
{
    for (const char c : text) {
        if (c == '"')
            out += "&quot;";
        else if (c == '_' && out.ends_with('_'))  // two in a row would begin a phrase key
            out += "&#95;";
        else
            out += escaped(c);
    }
}

bool needsEncoding(unsigned char byte)
{
    constexpr std::string_view kReserved = " <>\"#%{}|+&$@=?!;:,\\^~[]`";
    return byte >= 0x80 || kReserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::string GUI_escapeValue(std::string_view text)
{
    return mapped(text, escaped);
}

std::string GUI_unescapeValue(std::string_view text)
{
    return mapped(text, GUI_unescapeChar);
}

Href& Href::addOwn(std::string_view name, std::string_view ownText)
{
    if (!text_.empty())
        text_ += kPairSeparator;
    appendLiteral(text_, name);
    text_.append(1, '=').append(ownText);
    return *this;
}

Href& Href::add(std::string_view name, std::string_view value)
{
    return addOwn(name, "").append(value);
}

Href& Href::add(std::string_view name, long long value)
{
    return addOwn(name, std::to_string(value));
}

Href& Href::append(std::string_view value)
{
    appendLiteral(text_, value);
    return *this;
}

std::string GUI_urlEncode(std::string_view text)
{
    std::string plain = GUI_unescapeValue(text);
    if (getUnicodeQX() == 1)
        plain = LOC_toUtf8(plain, kMaxEncodedLength + 1);
    std::string encoded;
    for (const char c : plain) {
        char piece[4] = {c};
        if (const auto byte = static_cast<unsigned char>(c); needsEncoding(byte))
            std::snprintf(piece, sizeof piece, "%%%02x", byte);
        if (encoded.size() + std::string_view(piece).size() > kMaxEncodedLength)
            break;
        encoded += piece;
    }
    return encoded;
}
