/*
 * Splits texts into units, a unit being one character or one four-byte code, and turns UTF-8 from
 * outside into text that holds no code. Cutting lines and heads goes through the same unit reader,
 * so a code is never mistaken for characters.
 */
#include "gui/markup/draw/inline_code.h"

#include "lib5183/text_conversion.h"

namespace {

TextUnit firstCode(std::string_view text)
{
    // A code cut short takes all the bytes that are left, so a walk over the text still ends
    // exactly at its end.
    if (text.size() < kInlineCodeSize)
        return {text.size(), 0, {}, true};
    return {kInlineCodeSize, 0, InlineCode(static_cast<InlineKind>(text[1]), text[2], text[3]), true};
}

constexpr unsigned kContinuationMask = 0xC0, kContinuation = 0x80, kContinuationValue = 0x3F;
constexpr unsigned kTwoByteLead = 0xC0, kThreeByteLead = 0xE0;
constexpr char32_t kFirstOfThreeBytes = 0x800;
constexpr unsigned kFourByteMask = 0xF8, kFourByteLead = 0xF0;
constexpr std::size_t kFourBytes = 4;
constexpr char32_t kFirstOfFourBytes = 0x10000, kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
constexpr int kContinuationBits = 6;

TextUnit firstCharacter(std::string_view text)
{
    // The decoder gets a terminated copy, because a view need not end in a zero byte.
    char terminated[UTF8_CHAR_SIZE];
    copyText(terminated, text);
    std::uint32_t codePoint = 0;
    const int size = GUI_decodeUTF8(&codePoint, terminated);
    // A real one-byte character is below 0x80, so a single byte with a higher value begins no
    // character.
    const bool broken = size == 1 && codePoint >= kInlineLead;
    return {static_cast<std::size_t>(size), broken ? kStandInCharacter : codePoint, {}, false};
}

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & kContinuationMask) == kContinuation;
}

/// Whether a text begins with a character of four bytes, which the library does not read.
bool startsWithFourBytes(std::string_view text)
{
    if (text.size() < kFourBytes || (static_cast<unsigned char>(text[0]) & kFourByteMask) != kFourByteLead ||
        !std::all_of(text.begin() + 1, text.begin() + kFourBytes, isContinuation))
        return false;
    // The lead byte gives its low three bits and each later byte six: F0 9F 98 80 becomes 0x1F600.
    char32_t codePoint = static_cast<unsigned char>(text[0]) & ~kFourByteMask;
    for (std::size_t i = 1; i < kFourBytes; ++i)
        codePoint = codePoint << kContinuationBits | (static_cast<unsigned char>(text[i]) & kContinuationValue);
    // Refuses values that fit in fewer bytes, such as F0 80 80 80, and those past the last
    // character.
    return codePoint >= kFirstOfFourBytes && codePoint <= kLastCharacter;
}

}  // namespace

std::string INL_characterUtf8(char32_t codePoint)
{
    if (codePoint < kInlineLead)
        return codePoint == 0 ? std::string() : std::string(1, static_cast<char>(codePoint));
    if (codePoint >= kFirstOfFourBytes || (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate))
        return std::string(kStandInUtf8);
    const auto continuation = [](char32_t bits) {
        return static_cast<char>(kContinuation | (bits & kContinuationValue));
    };
    if (codePoint < kFirstOfThreeBytes)
        return {static_cast<char>(kTwoByteLead | codePoint >> kContinuationBits), continuation(codePoint)};
    // U+20AC, for example, becomes E2 82 AC.
    return {static_cast<char>(kThreeByteLead | codePoint >> 2 * kContinuationBits),
            continuation(codePoint >> kContinuationBits), continuation(codePoint)};
}

OutsideCharacter INL_firstOutsideCharacter(std::string_view utf8)
{
    if (startsWithFourBytes(utf8))
        return {kFourBytes, kStandInUtf8};
    const TextUnit unit = firstCharacter(utf8);
    // A genuine U+FFFD also takes this branch, with size 3, and comes out as the same three bytes.
    return {unit.size, unit.character == kStandInCharacter ? kStandInUtf8 : textHead(utf8, unit.size)};
}

std::string INL_fromOutside(std::string_view utf8)
{
    std::string text;
    while (!utf8.empty()) {
        const auto lead = static_cast<unsigned char>(utf8.front());
        const OutsideCharacter character =
            lead < kInlineLead ? OutsideCharacter{1, textHead(utf8, 1)} : INL_firstOutsideCharacter(utf8);
        text += character.shown;
        utf8.remove_prefix(character.size);
    }
    return text;
}

TextUnit INL_firstWideUnit(std::string_view text)
{
    // In UTF-8, 0x80 is a continuation byte and cannot begin a character, which leaves it free to
    // mark codes.
    return INL_startsWithCode(text) ? firstCode(text) : firstCharacter(text);
}

std::string_view INL_takeLine(std::string_view& rest)
{
    const std::string_view text = rest;
    // Goes by units, because an argument may equal a line feed: the code of INL_icon(10) has 0x0A
    // as its third byte.
    while (!rest.empty() && rest.front() != '\n')
        INL_takeUnit(rest);
    const std::string_view line = textHead(text, text.size() - rest.size());
    rest = textAfter(rest, 1);
    return line;
}

std::string_view INL_head(std::string_view text, std::size_t bytes)
{
    // The loop below relies on this: with more than `bytes` bytes in the text, it never reaches
    // the end, where units have size 0 and it would not advance.
    if (text.size() <= bytes)
        return text;
    std::size_t length = 0;
    // For "a", a code and "b" with a limit of 4, `next` goes 0, 1, 5 and the head is 1 byte long.
    for (std::size_t next = 0; next <= bytes; next += INL_firstUnit(textAfter(text, next)).size)
        length = next;
    return textHead(text, length);
}
