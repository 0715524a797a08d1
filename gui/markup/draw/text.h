// Drawing, measuring and shortening one line of text with inline codes (inline_code.h), in the current font.
#pragma once

#include "gui/markup/draw/colours.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/markup/draw/regions.h"

#include <string>
#include <string_view>

/// The height of a text line, unless a tall edit field is being drawn.
constexpr int kTextLineHeight = 20;

/// The height of the text lines being drawn.
int WIN_textLineHeight();

/// Sets the height of the text lines drawn from now on.
void WIN_setTextLineHeight(int height);

/// Draws a line whose top left corner is (x, y), and places the controls it refers to.
void WIN_drawText(std::string_view text, Colour foreground, Colour background, int x, int y, RegionRecord& region);

/// Draws a line at the region's pen and moves the pen past it. What precedes a right-justified code and does not fit
/// ends in two dots; anything else is cut at the region's right edge.
void WIN_drawTextLine(std::string_view text, Colour foreground, Colour background, RegionRecord& region);

/// How far a character moves the pen.
inline int WIN_charWidth(char32_t codePoint)
{
    return FNT_glyphAdvance(codePoint);
}

/// The width of a character or code. A font code selects its font.
int WIN_unitWidth(const TextUnit& unit);

/// The width of a text. The last font that it names stays selected.
int WIN_textWidth(std::string_view text);

/// The width of a text, leaving the current font as it is.
int WIN_peekTextWidth(std::string_view text);

/// Cuts characters off the end of a text until it fits.
void WIN_truncateText(std::string& text, int maximumWidth);

/// The longest end of a text that fits, as a view of it.
std::string_view WIN_fittingTail(std::string_view text, int width);

/// What WIN_ellipsizeText puts in front.
constexpr std::string_view kLeadingDots = " ..";

/// Keeps the end of a text that is too wide and puts " .." in front. Returns the new width.
int WIN_ellipsizeText(std::string& text, int width);

/// Where a line divides into a left part and a right-justified part that begins with a code.
struct LineSplit {
    std::size_t cut;  ///< the offset of the right-justify code; the text's size when there is none
    int limit;        ///< the column before which the left part has to end
};

/// Finds the first right-justify code that another code follows directly.
LineSplit WIN_splitAtCode(std::string_view text, int rightBound);
