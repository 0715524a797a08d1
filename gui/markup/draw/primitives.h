// Rectangles, lines, pictures and glyphs.
//
// Coordinates count from the region's top left corner. Rectangles and lines are clipped to the region; pictures and
// glyphs only to the screen, because a painter may draw into a layer before it opens it.
#pragma once

#include "gui/fonts/font_driver.h"
#include "gui/markup/draw/colours.h"
#include "gui/markup/draw/regions.h"
#include "gui/pictures/image.h"

#include <optional>
#include <span>
#include <string_view>

/// A rectangle (none: the whole region) in screen coordinates, clamped into the region.
Rect WIN_clipRect(std::optional<Rect> rect, const RegionRecord& region);

/// Fills a rectangle (none: the whole region).
void WIN_fillRect(Colour colour, std::optional<Rect> rect, const RegionRecord& region);

/// A pixel with all its bits inverted.
constexpr Pixel WIN_invertPixel(Pixel pixel)
{
    return static_cast<Pixel>(~pixel);
}

/// Inverts a rectangle (none: the whole region); doing it twice restores the pixels.
void WIN_invertRect(std::optional<Rect> rect, const RegionRecord& region);

/// Draws a row from x0 to x1, both included.
void WIN_drawHLine(Colour colour, int x0, int y, int x1, const RegionRecord& region);

/// Draws a column from y0 to y1, both included.
void WIN_drawVLine(Colour colour, int x, int y0, int y1, const RegionRecord& region);

/// Draws an outline that includes column x1 and row y1.
void WIN_drawRectOutline(Colour colour, Rect rect, const RegionRecord& region);

/// Draws a box of pixels with its top left corner at (x, y), blending where it has alpha.
void WIN_drawImage(int x, int y, const ImageView& image, const RegionRecord& region);

/// Draws a whole picture; null draws nothing.
void WIN_drawImage(int x, int y, const ImageRecord* image, const RegionRecord& region);

/// Draws the cached picture of a name.
void WIN_drawPicture(int x, int y, std::string_view name, const RegionRecord& region);

/// How WIN_drawBitmap2Colour reads its data.
enum class BitmapMode {
    Pixels = 1,  ///< RGB565 pixels without gaps
    Mask = 2,    ///< a big-endian 32-bit word a row, whose low `width` bits say which pixels take the colour
};

/// The size of one row of a mask.
constexpr int kMaskRowBytes = 4;

/// Draws a mask in one colour, or plain pixels.
void WIN_drawBitmap2Colour(int x, int y, Colour colour, const std::uint8_t* data, int rows, int width, BitmapMode mode,
                           const RegionRecord& region);

/// Draws a one-bit bitmap dark on white or, when a row has more bytes than pixels, RGB565 pixels.
void WIN_drawBitmap1(int x, int y, const std::uint8_t* bits, int rows, int width, int bytesPerRow,
                     const RegionRecord& region);

/// Copies rows x width pixels from (x, y) into `destination` without gaps, skipping those off the screen.
void WIN_copyRectOut(int x, int y, std::span<Pixel> destination, int rows, int width, const RegionRecord& region);

/// Draws a glyph's bitmap with its top left corner at (x, y); nothing when it would pass the screen's right edge.
void WIN_drawGlyph(int x, int y, Colour colour, const Glyph& glyph, const RegionRecord& region);
