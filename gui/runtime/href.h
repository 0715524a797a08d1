// The text of a request: name=value pairs joined by "&amp;", and the one safe way to put outside text into it.
//
// Inside the browser the characters & < > of a value travel as the bytes 0x1F 0x1E 0x1D, which no parser takes for
// syntax and which are drawn as the characters they stand for. GUI_unescapeValue turns them back wherever a value
// leaves the screen: in a URL on the wire, in a saved setting, in a number sent to call signalling.
#pragma once

#include <string>
#include <string_view>

constexpr char kEscapedGreater = 0x1D;
constexpr char kEscapedLess = 0x1E;
constexpr char kEscapedAmpersand = 0x1F;

/// What stands between two pairs.
constexpr std::string_view kPairSeparator = "&amp;";

/// The character that an escape byte stands for; any other byte unchanged.
constexpr char GUI_unescapeChar(char c)
{
    switch (c) {
    case kEscapedAmpersand: return '&';
    case kEscapedLess: return '<';
    case kEscapedGreater: return '>';
    default: return c;
    }
}

/// A text with & < > replaced by their escape bytes.
std::string GUI_escapeValue(std::string_view text);
/// A text with the escape bytes turned back into & < >.
std::string GUI_unescapeValue(std::string_view text);

/// Builds a request: `GUI_postHref(app, Href("card=back").add("font", 2).add("phone", lineLabel))`.
class Href {
public:
    Href() = default;
    /// Starts with the program's own text, in which "&amp;" and phrase keys keep their meaning.
    explicit Href(std::string_view ownText) : text_(ownText) {}

    /// Adds a pair. Whatever the value holds, it stays one value.
    Href& add(std::string_view name, std::string_view value);
    /// Adds a pair whose value is a decimal number.
    Href& add(std::string_view name, long long value);
    /// Adds a pair whose value is the program's own text, such as a phrase key.
    Href& addOwn(std::string_view name, std::string_view ownText);
    /// Continues the last value with more outside text.
    Href& append(std::string_view value);

    const std::string& text() const { return text_; }
    operator std::string_view() const { return text_; }

private:
    std::string text_;
};

/// A text percent-encoded for a query, at most 255 characters long. Escape bytes are encoded as the characters they
/// stand for, and the text is converted to UTF-8 first when the call-control server uses Unicode.
std::string GUI_urlEncode(std::string_view text);
