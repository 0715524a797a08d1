#include "gui/markup/draw/text.h"

#include "gui/markup/controls/controls.h"
#include "gui/markup/draw/primitives.h"

namespace {

constexpr int kDescent = 4;  // from the baseline to the bottom of the line
constexpr int kPromptLineDescent = 6;
constexpr int kPromptLineBottom = 203;
constexpr int kJustifyMargin = 1;
constexpr int kJustifyInsetMargin = 13;
constexpr int kDots = 2;

int lineHeight = kTextLineHeight;

struct Colours {
    Colour foreground;
    Colour background;
};

/// One line being drawn.
struct Line {
    RegionRecord& region;
    Colours first;
    Colours now;
    int baseline;
};

int baselineOf(int lineY)
{
    const int bottom = lineY + lineHeight;
    return bottom - (bottom == kPromptLineBottom ? kPromptLineDescent : kDescent);
}

void changeColours(Line& line, InlineCode code)
{
    const auto change = static_cast<ColourChange>(code.first());
    if (change == ColourChange::Restore)
        line.now = line.first;
    else if (code.second() >= kColourCount)
        return;
    else if (change == ColourChange::Foreground)
        line.now.foreground = static_cast<Colour>(code.second());
    else if (change == ColourChange::Background)
        line.now.background = static_cast<Colour>(code.second());
}

void justifyRight(RegionRecord& region, std::string_view rest, int margin)
{
    region.penX = std::max(region.penX, region.justifyEdge - WIN_peekTextWidth(INL_takeLine(rest)) - margin);
}

/// `rest` is what follows the code.
void applyCode(Line& line, InlineCode code, std::string_view rest)
{
    RegionRecord& region = line.region;
    switch (code.kind()) {
    case InlineKind::Colour: return changeColours(line, code);
    case InlineKind::Font: return T2K_SelectFont(INL_fontOf(code));
    case InlineKind::RightJustify: return justifyRight(region, rest, kJustifyMargin);
    case InlineKind::RightJustifyInset: return justifyRight(region, rest, kJustifyInsetMargin);
    case InlineKind::Pen: region.penX = code.first(); return;
    default:
        WIN_placeControl(region, line.now.foreground, line.now.background, region.penX, region.lineY, code);
        region.penX += WIN_measureControl(code);
    }
}

/// Draws a character if it ends by `limit`, and moves the pen in any case.
void drawCharacter(Line& line, char32_t character, int limit)
{
    RegionRecord& region = line.region;
    const Glyph& glyph = FNT_renderGlyph(character);
    if (region.penX + glyph.advance <= limit)
        WIN_drawGlyph(region.penX + glyph.left, line.baseline - glyph.top, line.now.foreground, glyph, region);
    region.penX += glyph.advance;
}

/// Whether the dots have to begin with the first character of `rest`, which is `advance` wide.
bool dotsBeginHere(int penX, int advance, std::string_view rest, int limit)
{
    return penX + advance + kDots * WIN_charWidth('.') >= limit && penX + WIN_peekTextWidth(rest) > limit;
}

/// Draws the first `split.cut` bytes of a text so that they end before the limit, in dots when they do not fit.
void drawLeftPart(Line& line, std::string_view text, LineSplit split)
{
    int& penX = line.region.penX;
    int dotsDrawn = 0;
    for (std::string_view rest = textHead(text, split.cut); !rest.empty() && penX < line.region.right;) {
        const std::string_view fromHere = rest;
        const TextUnit unit = INL_takeUnit(rest);
        if (unit.isCode) {
            applyCode(line, unit.code, textAfter(text, split.cut - rest.size()));
            continue;
        }
        if (dotsDrawn == 0 && !dotsBeginHere(penX, WIN_charWidth(unit.character), fromHere, split.limit))
            drawCharacter(line, unit.character, split.limit);
        else if (dotsDrawn++ < kDots)
            drawCharacter(line, '.', split.limit);
        penX = std::min(penX, split.limit);
    }
}

void drawPlain(Line& line, std::string_view rest)
{
    while (!rest.empty() && line.region.penX < line.region.right) {
        const TextUnit unit = INL_takeUnit(rest);
        if (unit.isCode)
            applyCode(line, unit.code, rest);
        else
            drawCharacter(line, unit.character, line.region.right);
    }
}

}  // namespace

int WIN_textLineHeight()
{
    return lineHeight;
}

void WIN_setTextLineHeight(int height)
{
    lineHeight = height;
}

void WIN_drawText(std::string_view text, Colour foreground, Colour background, int x, int y, RegionRecord& region)
{
    region.penX = x;
    region.lineY = y;
    WIN_drawTextLine(text, foreground, background, region);
}

void WIN_drawTextLine(std::string_view text, Colour foreground, Colour background, RegionRecord& region)
{
    Line line = {region, {foreground, background}, {foreground, background}, baselineOf(region.lineY)};
    // A layer's width changes between lines, so the edge that the last line left behind may be out of date.
    region.justifyEdge = WIN_regionWidth(region);
    const LineSplit split = WIN_splitAtCode(text, region.right - region.left);
    if (split.cut < text.size()) {
        drawLeftPart(line, text, split);
        text.remove_prefix(split.cut);
    }
    drawPlain(line, text);
}
