#include "lib5183/text_conversion.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "lib5183/phrases.h"
#include "lib5183/src/utf8.h"

#include <optional>

namespace {

constexpr std::size_t kMaxNameSize = 256;
constexpr std::string_view kEllipsis = "..";

// An escape byte is followed by the number of a phrase, or starts one of the renderer's inline codes.
constexpr unsigned char kLowPhraseEscape = 0x1E;
constexpr unsigned char kHighPhraseEscape = 0x80;
constexpr int kPhrasesPerEscape = 100;
constexpr std::size_t kInlineCodeSize = 4;

constexpr std::size_t kLongestCharacter = 3;
constexpr uint32_t kLeadBits[kLongestCharacter + 1] = {0, 0xFF, 0x1F, 0x0F};
constexpr uint32_t kFirstOfLength[kLongestCharacter + 1] = {0, 0, kUtf8FirstOfTwoBytes, kUtf8FirstOfThreeBytes};
constexpr uint32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;

/// The bytes that a lead byte announces.
std::size_t announcedLength(unsigned char lead)
{
    if ((lead & kUtf8TwoByteMask) == kUtf8TwoByteMark)
        return 2;
    return (lead & kUtf8ThreeByteMask) == kUtf8ThreeByteMark ? 3 : 1;
}

/// The code point of a character of `length` bytes, or nothing when a byte after the first is no continuation byte
/// or the bytes spell a character that is no character or is written longer than it takes.
std::optional<uint32_t> decodeBytes(std::string_view text, std::size_t length)
{
    uint32_t codePoint = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & ~kUtf8ContinuationValue) != kUtf8ContinuationMark)
            return std::nullopt;
        codePoint = codePoint << kUtf8ContinuationBits | (byte & kUtf8ContinuationValue);
    }
    if (codePoint < kFirstOfLength[length] || (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate))
        return std::nullopt;
    return codePoint;
}

/// The bytes of the UTF-8 character that starts a text, which is not empty. A byte that begins none is one by itself,
/// so that a broken character costs one byte and the characters after it stay.
std::size_t characterLength(std::string_view text)
{
    const std::size_t length = announcedLength(static_cast<unsigned char>(text[0]));
    return length <= text.size() && decodeBytes(text, length) ? length : 1;
}

std::string_view takeBytes(std::string_view& rest, std::size_t count)
{
    const std::string_view head = textHead(rest, count);
    rest = textAfter(rest, count);
    return head;
}

/// A name being put together from pieces that are never split. It ends before the first one that does not fit.
struct NameBuilder {
    std::size_t size;
    char text[kMaxNameSize] = {};
    std::size_t length = 0;
    bool ended = false;

    void add(std::string_view piece)
    {
        ended = ended || length + piece.size() >= size;
        if (!ended)
            length += copyText(std::span(text).subspan(length), piece);
    }
};

void addPhrase(NameBuilder& name, int id)
{
    char phrase[GUI_PHRASE_SIZE];
    for (std::string_view rest = GUI_lookupPhraseByIndex(id, phrase); !rest.empty();)
        name.add(takeBytes(rest, characterLength(rest)));
}

void addEscape(NameBuilder& name, std::string_view& rest)
{
    const int base = static_cast<unsigned char>(rest[0]) == kHighPhraseEscape ? kPhrasesPerEscape : 0;
    const int number = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 0;
    if (number >= kPhrasesPerEscape && rest.size() >= kInlineCodeSize) {
        name.add(takeBytes(rest, kInlineCodeSize));
    } else if (number > 0 && number < kPhrasesPerEscape) {
        addPhrase(name, base + number);
        rest.remove_prefix(2);
    } else {
        name.ended = true;
    }
}

void addConverted(NameBuilder& name, int codePage, unsigned char byte)
{
    char converted[UTF8_CHAR_SIZE];
    ConvertChar2UTF8(codePage, byte, converted);
    name.add(converted);
}

bool startsWithEntity(std::string_view text)
{
    constexpr std::string_view kEntities[] = {"&amp", "&quot", "&gt", "&lt", "&nbsp", "&apos"};
    return std::ranges::any_of(kEntities, [text](std::string_view entity) {
        return text.starts_with(entity) && (kSecondBuild || textAfter(text, entity.size()).starts_with(';'));
    });
}

bool startsWithNumericReference(std::string_view text)
{
    return text.starts_with("&#") && textAfter(text, text.find_first_of("&;", 1)).starts_with(';');
}

}  // namespace

int GUI_decodeUTF8(uint32_t* codePoint, const char* text)
{
    const std::string_view character(text, text[0] == '\0' ? 1 : strnlen(text, kLongestCharacter));
    const std::size_t length = characterLength(character);
    *codePoint = length == 1 ? static_cast<unsigned char>(text[0]) : *decodeBytes(character, length);
    return static_cast<int>(length);
}

char* resolveMultiLangName(int isUtf8, char* text, int size)
{
    if (!text || size <= 0)
        return text;
    NameBuilder name = {std::min(static_cast<std::size_t>(size), kMaxNameSize)};
    const int codePage = isUtf8 ? 0 : GUI_getLanguage();
    for (std::string_view rest = fieldView({text, name.size}); !rest.empty() && !name.ended;) {
        const auto byte = static_cast<unsigned char>(rest[0]);
        if (byte == kLowPhraseEscape || byte == kHighPhraseEscape) {
            addEscape(name, rest);
        } else if (isUtf8 || byte < kUtf8FirstOfTwoBytes) {
            name.add(takeBytes(rest, characterLength(rest)));
        } else {
            addConverted(name, codePage, byte);
            rest.remove_prefix(1);
        }
    }
    copyText({text, name.size}, name.text);
    return text;
}

const char* truncatephonenumber(const char* text, char* out, int length)
{
    const std::string_view number = textView(text);
    const auto kept = static_cast<std::size_t>(std::max(length, 0));
    if (number.size() <= kept)
        return text;
    copyText({out + kEllipsis.size(), kept + 1}, textAfter(number, number.size() - kept));
    std::ranges::copy(kEllipsis, out);
    return out;
}

void truncatenameinfo(char* text, int length)
{
    const std::string_view name = textView(text);
    if (length < static_cast<int>(kEllipsis.size()) || name.size() <= static_cast<std::size_t>(length))
        return;
    const std::size_t room = static_cast<std::size_t>(length) - kEllipsis.size();
    std::size_t cut = 0;
    for (std::size_t next = 0; next <= room; next += characterLength(textAfter(name, next)))
        cut = next;
    copyText({text + cut, kEllipsis.size() + 1}, kEllipsis);
}

int IsInvalidEscapeSeq(const char* text)
{
    const std::string_view reference = textView(text);
    return !startsWithEntity(reference) && (kSecondBuild || !startsWithNumericReference(reference));
}
