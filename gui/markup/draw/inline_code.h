// Text with inline codes: what markup becomes and what every painter draws.
//
// Such a text holds UTF-8 characters, three stand-ins for the markup characters, and codes of four bytes that begin
// with 0x80. This is the one place that knows the bytes. A code converts to a text, so `line += INL_font(...)` works.
// No code made here holds a zero byte, but its arguments can look like any other character, a line feed included:
// walk a text with INL_firstUnit and never search it byte by byte.
#pragma once

#include "base/text.h"
#include "gui/fonts/font_driver.h"
#include "gui/markup/draw/colours.h"
#include "gui/runtime/href.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::uint8_t kInlineLead = 0x80;  ///< the first byte of every code, and the bias of most arguments
constexpr std::size_t kInlineCodeSize = 4;

/// The second byte of a code.
enum class InlineKind : std::uint8_t {
    None = 0,  ///< not a code, or one that was cut short
    Colour = 0x80,
    CallTimer = 0x81,
    Icon = 0x82,
    Slider = 0x83,
    MenuItem = 0x84,
    EditField = 0x85,
    Hyper = 0x86,
    Picture = 0x87,
    DateTime = 0x88,
    Font = 0x89,
    Pen = 0x8A,
    RightJustify = 0x9C,
    RightJustifyInset = 0x9D,
};

/// The third byte of a colour code.
enum class ColourChange : std::uint8_t { Foreground = 0x80, Background = 0x81, Restore = 0x82 };

/// What the last byte of an icon code says: one of these, or frames * kIconFrameUnit + delay for a picture strip.
constexpr int kIconBlinkingText = 1;
constexpr int kIconBuiltIn = 2;
constexpr int kIconFrameUnit = 8;
constexpr int kIconMaxFrames = 31;

/// One four-byte code.
class InlineCode {
public:
    constexpr InlineCode() = default;
    constexpr InlineCode(InlineKind kind, int first, int second)
        : bytes_{static_cast<char>(kInlineLead), static_cast<char>(kind), static_cast<char>(first),
                 static_cast<char>(second)}
    {
    }

    constexpr InlineKind kind() const { return static_cast<InlineKind>(bytes_[1]); }
    constexpr std::uint8_t first() const { return static_cast<std::uint8_t>(bytes_[2]); }
    constexpr std::uint8_t second() const { return static_cast<std::uint8_t>(bytes_[3]); }

    /// The four bytes; valid as long as the code is.
    constexpr std::string_view text() const { return {bytes_.data(), bytes_.size()}; }
    constexpr operator std::string_view() const { return text(); }  // NOLINT(google-explicit-constructor)

private:
    std::array<char, kInlineCodeSize> bytes_{};
};

// Writing codes

/// A number from 0 to 127 as an argument byte.
constexpr int INL_biased(int number)
{
    return kInlineLead + std::clamp(number, 0, kInlineLead - 1);
}

/// Changes one of the pen's colours. Dummy travels as Black, which looks the same and is not a zero byte.
constexpr InlineCode INL_colour(ColourChange change, Colour colour)
{
    return {InlineKind::Colour, static_cast<int>(change), static_cast<int>(std::max(colour, Colour::Black))};
}

/// Draws what follows in a colour.
constexpr InlineCode INL_foreground(Colour colour)
{
    return INL_colour(ColourChange::Foreground, colour);
}

/// Goes back to the colours that the line began with.
constexpr InlineCode INL_restoreColours()
{
    return {InlineKind::Colour, static_cast<int>(ColourChange::Restore), kInlineLead};
}

/// Selects a font size; it stays selected after the line. A number that names none is ignored when drawn.
constexpr InlineCode INL_font(FontId font)
{
    return {InlineKind::Font, INL_biased(static_cast<int>(font)), kInlineLead};
}

/// Moves the pen to a column of the region, taken as one byte. Column 0 travels as 1.
constexpr InlineCode INL_pen(int x)
{
    return {InlineKind::Pen, std::max(x & UINT8_MAX, 1), kInlineLead};
}

/// Puts the rest of the line against the right edge.
constexpr InlineCode INL_rightJustify()
{
    return {InlineKind::RightJustify, kInlineLead, kInlineLead};
}

/// Puts the rest of the line twelve pixels short of the right edge.
constexpr InlineCode INL_rightJustifyInset()
{
    return {InlineKind::RightJustifyInset, kInlineLead, kInlineLead};
}

/// Shows the call timer of a slot (WIN_parseCallTimerValue).
constexpr InlineCode INL_callTimer(int slot)
{
    return {InlineKind::CallTimer, INL_biased(slot), kInlineLead};
}

/// Shows a cached picture as an icon; with several frames side by side, one every `delay` tenths of a second.
constexpr InlineCode INL_icon(int imageId, int frames = 1, int delay = 0)
{
    return {InlineKind::Icon, std::max(imageId, 1),
            std::clamp(frames, 1, kIconMaxFrames) * kIconFrameUnit + std::clamp(delay, 0, kIconFrameUnit - 1)};
}

/// Shows a built-in icon (WIN_iconFindByName, WIN_iconFindByCode).
constexpr InlineCode INL_builtInIcon(int index)
{
    return {InlineKind::Icon, INL_biased(index), kIconBuiltIn};
}

/// Shows the blinking text of a slot (WIN_iconRegisterText).
constexpr InlineCode INL_blinkingText(int slot)
{
    return {InlineKind::Icon, INL_biased(slot), kIconBlinkingText};
}

/// Shows a slider.
constexpr InlineCode INL_slider(int value, int maximum)
{
    return {InlineKind::Slider, INL_biased(value), INL_biased(maximum)};
}

/// Shows one line of a main-list item as `kind`: MenuItem, EditField or Hyper.
constexpr InlineCode INL_item(InlineKind kind, int index, int line = 0)
{
    return {kind, INL_biased(index), INL_biased(line)};
}

/// Shows the rows of a cached picture that fall into its text line number `slice`.
constexpr InlineCode INL_picture(int imageId, int slice = 0)
{
    return {InlineKind::Picture, std::max(imageId, 1), INL_biased(slice)};
}

/// Shows a date or time field (WIN_dateRegister).
constexpr InlineCode INL_dateTime(int field)
{
    return {InlineKind::DateTime, INL_biased(field), kInlineLead};
}

// Characters from outside

/// What is shown for a byte that begins no character and for a character that the telephone does not show.
constexpr char32_t kStandInCharacter = 0xFFFD;
constexpr std::string_view kStandInUtf8 = "\xEF\xBF\xBD";

/// A character as UTF-8: nothing for 0, and the stand-in for one beyond the three bytes that the telephone reads or
/// for one that is no character.
std::string INL_characterUtf8(char32_t codePoint);

/// UTF-8 from outside as text that holds no code: each byte that begins no character becomes one stand-in, and so does
/// each character of four bytes.
std::string INL_fromOutside(std::string_view utf8);

/// The bytes that INL_fromOutside takes from the start of a text, which begins with a byte of 0x80 or more, and what
/// it makes of them.
struct OutsideCharacter {
    std::size_t size;
    std::string_view shown;
};
OutsideCharacter INL_firstOutsideCharacter(std::string_view utf8);

// Reading texts

/// The number in an argument byte that was written with INL_biased.
constexpr int INL_unbiased(std::uint8_t argument)
{
    return argument & (kInlineLead - 1);
}

/// The size that a font code selects; it may name none.
constexpr FontId INL_fontOf(InlineCode code)
{
    return static_cast<FontId>(code.first() - kInlineLead);
}

/// Whether a code stands for an inline control.
constexpr bool INL_isControl(InlineKind kind)
{
    return kind >= InlineKind::CallTimer && kind <= InlineKind::DateTime;
}

/// Whether a code is one of the two that right-justify.
constexpr bool INL_isRightJustify(InlineKind kind)
{
    return kind == InlineKind::RightJustify || kind == InlineKind::RightJustifyInset;
}

/// Whether a text begins with a code.
constexpr bool INL_startsWithCode(std::string_view text)
{
    return !text.empty() && static_cast<std::uint8_t>(text.front()) == kInlineLead;
}

/// One character or one code of a text.
struct TextUnit {
    std::size_t size = 0;    ///< its bytes; at least 1 unless the text is empty, and never more than the text has
    char32_t character = 0;  ///< 0 for a code
    InlineCode code;         ///< of kind None for a character
    bool isCode = false;
};

/// INL_firstUnit for a text that begins with a byte of 0x80 or more. A byte that begins no character is taken by itself
/// as the stand-in.
TextUnit INL_firstWideUnit(std::string_view text);

/// The character or code that a text begins with.
inline TextUnit INL_firstUnit(std::string_view text)
{
    if (text.empty())
        return {};
    const auto lead = static_cast<std::uint8_t>(text.front());
    return lead < kInlineLead ? TextUnit{1, lead, {}, false} : INL_firstWideUnit(text);
}

/// Removes and returns the character or code that a text begins with.
inline TextUnit INL_takeUnit(std::string_view& rest)
{
    const TextUnit unit = INL_firstUnit(rest);
    rest.remove_prefix(unit.size);
    return unit;
}

/// Removes a text's first line with its line feed, and returns it without.
std::string_view INL_takeLine(std::string_view& rest);

/// The longest start of a text that has at most `bytes` bytes and cuts no character or code in two.
std::string_view INL_head(std::string_view text, std::size_t bytes);
