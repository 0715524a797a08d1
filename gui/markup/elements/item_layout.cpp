#include "gui/markup/elements/item_layout.h"

#include "gui/markup/draw/text.h"
#include "gui/markup/elements/text_flow.h"

namespace {

constexpr std::string_view kContinuation = "\n  ";
constexpr std::string_view kDots = "..";

bool isBlank(const TextUnit& unit)
{
    return unit.isCode ? unit.code.kind() == InlineKind::Colour
                       : unit.character == ' ' || unit.character == '\t' || unit.character == '\n';
}

bool hasRightJustify(std::string_view text)
{
    while (!text.empty()) {
        if (INL_isRightJustify(INL_takeUnit(text).code.kind()))
            return true;
    }
    return false;
}

/// How a line fits a width.
struct LineFit {
    std::size_t start = 0;  ///< Its first unit that takes room and is not blank.
    std::size_t end = 0;    ///< The unit that does not fit, else its line feed or the end of the text.
    bool overflows = false;
};

/// Measures the line at `from`. Its first visible unit always fits, so that breaking a line always makes progress.
LineFit fitLine(std::string_view text, std::size_t from, int width)
{
    LineFit fit = {from, from};
    bool started = false;
    while (fit.end < text.size() && text[fit.end] != '\n') {
        const TextUnit unit = INL_firstUnit(textAfter(text, fit.end));
        const int unitWidth = WIN_unitWidth(unit);
        const bool visible = unitWidth > 0 && !isBlank(unit);
        width -= unitWidth;
        fit.overflows = visible && started && width < 0;
        if (fit.overflows)
            break;
        if (visible && !std::exchange(started, true))
            fit.start = fit.end;
        fit.end += unit.size;
    }
    return fit;
}

/// Each fits the line at `from` and returns where it then ends.
std::size_t breakLine(std::string& text, std::size_t from, int width)
{
    const LineFit fit = fitLine(text, from, width);
    return fit.overflows ? WIN_insertLineBreak(text, fit.end, fit.start) : fit.end;
}

std::size_t cutLine(std::string& text, std::size_t from, int width)
{
    const LineFit fit = fitLine(text, from, width - WIN_textWidth(kDots));
    std::string_view rest = textAfter(text, fit.end);
    const std::string_view surplus = INL_takeLine(rest);
    if (surplus.empty() || hasRightJustify(surplus))
        return fit.end + surplus.size();
    text.replace(fit.end, surplus.size(), kDots);
    return fit.end + kDots.size();
}

int countSubLines(std::string_view text)
{
    int count = 0;
    do {
        INL_takeLine(text);
        ++count;
    } while (!WIN_isBlankText(text));
    return count;
}

}  // namespace

std::size_t WIN_insertLineBreak(std::string& text, std::size_t position, std::size_t lineStart)
{
    position = std::min(position, text.size());
    if (lineStart < position && INL_firstUnit(textAfter(text, position)).size == 1) {
        const std::size_t word = WIN_lastWordStart(std::string_view(text).substr(lineStart, position - lineStart));
        position = word > 0 ? lineStart + word : position;
    }
    text.insert(position, kContinuation);
    if (text.size() > kMaxItemText)
        text.resize(INL_head(text, kMaxItemText).size());
    return position;
}

int WIN_layOutItemText(std::string& text, int width, LineMenu mode)
{
    for (std::size_t from = 0; mode != LineMenu::Wide && from < text.size(); ++from)
        from = mode == LineMenu::Icon ? cutLine(text, from, width) : breakLine(text, from, width);
    text.resize(INL_head(text, kMaxItemText).size());
    return countSubLines(text);
}

bool WIN_isBlankText(std::string_view text)
{
    while (!text.empty()) {
        if (!isBlank(INL_takeUnit(text)))
            return false;
    }
    return true;
}
