/*
 * Text is measured by taking it apart into characters and inline codes and adding up their widths;
 * the functions that shorten or split a line build on that. Measuring a font code selects its
 * font, so the order of units matters, and most functions here hold a ScopedFont to put the
 * caller's font back.
 */
#include "gui/markup/draw/text.h"

#include "gui/markup/controls/controls.h"

namespace {

constexpr std::size_t kMaxEllipsizedBytes = 127;

}  // namespace

int WIN_unitWidth(const TextUnit& unit)
{
    if (!unit.isCode)
        return WIN_charWidth(unit.character);
    if (unit.code.kind() == InlineKind::Font)
        T2K_SelectFont(INL_fontOf(unit.code));
    return WIN_measureControl(unit.code);
}

int WIN_textWidth(std::string_view text)
{
    int width = 0;
    while (!text.empty())
        width += WIN_unitWidth(INL_takeUnit(text));
    return width;
}

int WIN_peekTextWidth(std::string_view text)
{
    const ScopedFont keepFont;
    return WIN_textWidth(text);
}

void WIN_truncateText(std::string& text, int maximumWidth)
{
    const ScopedFont keepFont;
    std::string_view rest = text;
    for (int width = 0; !rest.empty();) {
        // The unit is removed only once it is known to fit, so the one that overflows is cut with
        // the rest. With three units 8 wide and a maximum of 20, the third reaches 24 and two
        // stay.
        const TextUnit unit = INL_firstUnit(rest);
        width += WIN_unitWidth(unit);
        if (width > maximumWidth)
            break;
        rest.remove_prefix(unit.size);
    }
    text.resize(text.size() - rest.size());
}

std::string_view WIN_fittingTail(std::string_view text, int width)
{
    // A font code that is cut off no longer applies to what follows it, so the rest is then measured anew.
    const ScopedFont keepFont;
    for (int left = WIN_peekTextWidth(text); left > width && !text.empty();) {
        const TextUnit unit = INL_takeUnit(text);
        left = unit.code.kind() == InlineKind::Font ? WIN_peekTextWidth(text) : left - WIN_unitWidth(unit);
    }
    return text;
}

int WIN_ellipsizeText(std::string& text, int width)
{
    const std::string_view tail = WIN_fittingTail(text, width - WIN_textWidth(kLeadingDots));
    // Meant for a text known to be too wide: one that fits beside the dots is kept whole and still
    // gets them.
    text.replace(0, text.size() - tail.size(), kLeadingDots);
    text.resize(INL_head(text, kMaxEllipsizedBytes).size());
    return WIN_peekTextWidth(text);
}

LineSplit WIN_splitAtCode(std::string_view text, int rightBound)
{
    const ScopedFont keepFont;
    for (std::string_view rest = text; !rest.empty();) {
        const InlineCode code = INL_takeUnit(rest).code;
        if (code.kind() == InlineKind::Font)
            T2K_SelectFont(INL_fontOf(code));
        else if (INL_isRightJustify(code.kind()) && INL_startsWithCode(rest))
            return {text.size() - rest.size() - kInlineCodeSize, rightBound - WIN_textWidth(rest)};
    }
    return {text.size(), rightBound};
}
