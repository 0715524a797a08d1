#include "gui/markup/parser/text_decoder.h"

#include "base/text.h"
#include "gui/locale/locale.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/runtime/href.h"
#include "gui/runtime/kv_list.h"
#include "lib5183/phrases.h"
#include "lib5183/text_conversion.h"

#include <array>
#include <utility>

namespace {

constexpr std::size_t kMaxReferenceName = 95;
constexpr std::size_t kMaxPhraseKey = 47;

constexpr std::pair<std::string_view, char> kEntities[] = {{"amp", '&'}, {"quot", '"'}, {"gt", '>'},
                                                           {"lt", '<'},  {"nbsp", ' '}, {"apos", '\''}};

/// One decoding in progress.
struct Decoder {
    const char* source;
    char* out;
    char* outEnd;  ///< Where the terminator goes when the output is full.
    char terminator;
    const DecodeOptions& options;
    bool afterLineBreak = false;

    bool atEnd(const char* position) const { return *position == '\0' || *position == terminator; }
    std::size_t room() const { return static_cast<std::size_t>(outEnd - out); }
    void put(std::string_view text) { out += text.copy(out, room()); }
};

/// The number that a text begins with; one too large for any character reads as the largest.
char32_t leadingValue(std::string_view digits, unsigned base)
{
    constexpr char32_t kBeyondCharacters = 0x110000;
    char32_t value = 0;
    for (const char& c : digits) {
        const auto digit = parseNumber<unsigned>({&c, 1}, static_cast<int>(base));
        if (!digit)
            break;
        value = std::min<char32_t>(value * base + *digit, kBeyondCharacters);
    }
    return value;
}

/// Whole or not at all, so that the output never ends in part of a character.
void putWhole(Decoder& decoder, std::string_view text)
{
    if (text.size() <= decoder.room())
        decoder.put(text);
    else
        decoder.outEnd = decoder.out;
}

/// A character of the code page, or of UTF-8. A character of 0 is left out: it would end the text for some readers and
/// not for others.
void putCharacterReference(Decoder& decoder, std::string_view number)
{
    const char32_t character = number.starts_with('x') ? leadingValue(number.substr(1), 16) : leadingValue(number, 10);
    if (decoder.options.encoding != TextEncoding::CodePage) {
        putWhole(decoder, INL_characterUtf8(character));
    } else if (const char byte = LOC_toCodePage(character); byte != '\0') {
        *decoder.out++ = byte;
    }
}

void putPenPosition(Decoder& decoder, std::string_view number)
{
    if (decoder.room() >= kInlineCodeSize)
        decoder.put(INL_pen(static_cast<int>(leadingValue(number, 10))));  // its low byte
}

/// A byte of 0x80 or above of the text itself.
void putUpperByte(Decoder& decoder)
{
    if (decoder.options.encoding == TextEncoding::CodePage) {
        *decoder.out++ = *decoder.source++;
        return;
    }
    if (decoder.options.encoding == TextEncoding::CodePageToUtf8) {
        putWhole(decoder, LOC_toUtf8({decoder.source++, 1}));
        return;
    }
    const OutsideCharacter character =
        INL_firstOutsideCharacter({decoder.source, strnlen(decoder.source, kInlineCodeSize)});
    putWhole(decoder, character.shown);
    decoder.source += character.size;
}

void putParameter(Decoder& decoder, std::string_view name)
{
    std::array<char, kMaxReferenceName + 1> key;
    copyText(key, name);
    decoder.put(KVL_text(decoder.options.entities, key.data()));
}

/// Decodes what an "&" begins. It runs to the next ";", or else to the end of the text.
void decodeReference(Decoder& decoder)
{
    const char* start = ++decoder.source;
    while (!decoder.atEnd(decoder.source) && *decoder.source != ';')
        ++decoder.source;
    const std::string_view name(start, decoder.source);
    const bool closed = *decoder.source == ';';
    decoder.source += closed ? 1 : 0;

    // Without its ";" a reference is a parameter of that odd name, which has no value.
    const auto* entity = std::ranges::find(kEntities, name, &std::pair<std::string_view, char>::first);
    if (closed && entity != std::end(kEntities))
        *decoder.out++ = entity->second;
    else if (closed && name.starts_with('#'))
        putCharacterReference(decoder, name.substr(1));
    else if (closed && name.starts_with('@'))
        putPenPosition(decoder, name.substr(1));
    else
        putParameter(decoder, name);
}

/// A key also ends before the text does, or two underscores in a name could swallow the tags after it.
bool isValidPhraseKey(std::string_view key, char terminator)
{
    if (key.empty() || key.size() > kMaxPhraseKey || key.find_first_of("\r\n") != key.npos ||
        key.find(terminator) != key.npos)
        return false;
    const std::size_t ampersand = key.find('&');
    return ampersand == key.npos || IsInvalidEscapeSeq(&key[ampersand]) == 0;
}

void decodePhrase(Decoder& decoder)
{
    decoder.source += 2;
    const std::string_view key(decoder.source, BTX_findPhraseKey(decoder.source));
    if (!isValidPhraseKey(key, decoder.terminator)) {
        decoder.put("__");
        return;
    }
    char phrase[GUI_PHRASE_SIZE];
    copyText(phrase, key);
    decoder.put(GUI_lookupPhrase(phrase, phrase));
    decoder.source += key.size() + 1;
}

bool isSpaceOrControl(char c)
{
    return c == ' ' || static_cast<unsigned char>(c) < kEscapedGreater;
}

void decodeSpaceOrControl(Decoder& decoder)
{
    const char c = *decoder.source++;
    if (c == '\n' || c == '\r')
        decoder.afterLineBreak = true;
    if (c == '\v' || (c == '\n' && decoder.options.keepLineBreaks))
        *decoder.out++ = '\n';
    else if (decoder.options.rawText)
        *decoder.out++ = c;
    else if ((c == ' ' || c == '\t') && !decoder.afterLineBreak)
        *decoder.out++ = ' ';
}

/// Decodes the next character, reference or phrase. The output has room for at least one byte.
void decodeNext(Decoder& decoder)
{
    const char c = *decoder.source;
    if (isSpaceOrControl(c)) {
        decodeSpaceOrControl(decoder);
        return;
    }
    decoder.afterLineBreak = false;
    if (c == '&')
        decodeReference(decoder);
    else if (c == '_' && decoder.source[1] == '_')
        decodePhrase(decoder);
    else if (static_cast<unsigned char>(c) >= kInlineLead)
        putUpperByte(decoder);
    else
        *decoder.out++ = *decoder.source++;
}

}  // namespace

std::string_view BTX_decodeText(const char*& cursor, std::span<char> output, TextMode mode,
                                const DecodeOptions& options)
{
    if (output.empty())
        return "";
    Decoder decoder = {cursor, output.data(), &output.back(), mode == TextMode::Content ? '<' : '"', options};
    while (!decoder.atEnd(decoder.source) && decoder.room() > 0)
        decodeNext(decoder);
    *decoder.out = '\0';

    cursor = decoder.source;
    while (!decoder.atEnd(cursor))
        ++cursor;
    if (*cursor == '"')
        ++cursor;
    return {output.data(), decoder.out};
}

std::size_t BTX_findPhraseKey(const char* text)
{
    for (std::size_t length = 0; text[length] != '\0'; ++length) {
        if (text[length] == ';')
            return length;
        if (text[length] == '_' && text[length + 1] == '_')
            break;
    }
    return 0;
}

void BTX_escapeText(std::string& text)
{
    for (char* c = text.data(); *c != '\0'; ++c) {
        if (*c == '<')
            *c = kEscapedLess;
        else if (*c == '>')
            *c = kEscapedGreater;
        else if (*c == '&' && c[1] != '#' && IsInvalidEscapeSeq(c) != 0)
            *c = kEscapedAmpersand;
    }
}

char* GUI_copyString(char* destination, const char* source, int size)
{
    if (destination && source && size > 0)
        copyText({destination, static_cast<std::size_t>(size)},
                 fieldView({source, static_cast<std::size_t>(size) - 1}));
    return destination;
}
