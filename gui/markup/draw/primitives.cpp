/*
 * Paints straight into the RGB565 surface of a region. Fills, inversions and lines get their
 * bounds from WIN_clipRect, which stays inside the region; pictures, bitmaps, glyphs and copies
 * get theirs from VisibleBox, which stops only at the screen. The inner loops check no bounds and
 * rely on that clipping having been done first. Antialiased glyphs take their ink from a table
 * that is built once for all colours.
 */
#include "gui/markup/draw/primitives.h"

#include "gui/pictures/image_cache.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr Pixel kBitmapInk = 0x3010;
constexpr Pixel kBitmapPaper = 0xFFFF;
constexpr unsigned kOpaque = UINT8_MAX;
// The regions name the screen's right edge as column 176, one past the surface. A glyph may end on that column, as a
// right-justified one with a little more ink than advance does; its columns on the surface are drawn.
constexpr int kLastGlyphColumn = kScreenWidth;

/// The part of a box that lies on the screen, in the box's own coordinates.
struct VisibleBox : Rect {
    // The corner must be known before the limits are worked out from it. A box 10 wide whose left
    // is -5 gets x0 = 5 and x1 = 10, so its columns 5 to 9 are drawn at screen columns 0 to 4.
    VisibleBox(int x, int y, int width, int rows, const RegionRecord& region)
        : surface(region.surface), left(region.left + x), top(region.top + y)
    {
        x0 = std::max(-left, 0);
        y0 = std::max(-top, 0);
        x1 = std::min(width, kScreenWidth - left);
        // Without a visible column the rows are emptied as well, so callers may loop over the rows
        // without asking whether the box is empty.
        y1 = x0 < x1 ? std::min(rows, kScreenHeight - top) : y0;
    }

    /// The surface's pixel under column x0 of one of the box's rows.
    Pixel* rowStart(int row) const { return surface->at(left + x0, top + row); }
    int columns() const { return x1 - x0; }

    DrawSurface* surface;
    // The box's corner on the screen, before clipping; it can be negative.
    int left;
    int top;
};

bool isBitSet(const std::uint8_t* row, int column)
{
    // The leftmost pixel is the highest bit of its byte. Column 10 lies in byte 1, which is
    // shifted left by 2 so that its bit 0x20 lands on 0x80.
    return (row[column / CHAR_BIT] << column % CHAR_BIT & 0x80) != 0;
}

/// Calls paint(pixel, whether its bit is set) for a bitmap whose columns begin at bit `firstBit` of each row.
template <typename Paint>
void forEachBit(const VisibleBox& box, const std::uint8_t* bits, int bytesPerRow, int firstBit, Paint paint)
{
    for (int row = box.y0; row < box.y1; ++row) {
        Pixel* pixel = box.rowStart(row);
        for (int column = box.x0; column < box.x1; ++column)
            paint(*pixel++, isBitSet(bits + std::ptrdiff_t{row} * bytesPerRow, firstBit + column));
    }
}

void paintSetBits(const VisibleBox& box, const std::uint8_t* bits, int bytesPerRow, int firstBit, Pixel ink)
{
    // A clear bit writes the pixel's own value back, so the background shows through.
    forEachBit(box, bits, bytesPerRow, firstBit, [ink](Pixel& pixel, bool set) { pixel = set ? ink : pixel; });
}

/// Nearly all pixels of a picture with alpha are opaque or transparent, and those cost no arithmetic.
void blendAlphaRow(Pixel* target, const std::uint8_t* source, int count)
{
    for (const Pixel* end = target + count; target != end; ++target, source += IMG_bytesPerPixel(true)) {
        const unsigned alpha = source[2];
        // The low byte of the colour comes first, then the high byte, then alpha. Putting it
        // together from bytes needs no alignment of the source.
        const auto pixel = static_cast<Pixel>(source[0] | source[1] << CHAR_BIT);
        if (alpha == kOpaque) [[likely]]
            *target = pixel;
        else if (alpha != 0)
            *target = scalePixel(pixel, alpha) + scalePixel(*target, kOpaque - alpha);
    }
}

/// The weight of the ink in 256ths.
constexpr unsigned inkWeight(unsigned coverage)
{
    // Coverage 1 weighs 5 and coverage 20 weighs 43. Coverage 0 would still weigh 3, which is why
    // blendCoverageRow skips it.
    return 2 * coverage + 3;
}

/// What a colour adds to a pixel at each coverage.
using InkRamp = std::array<Pixel, kFullInk + 1>;

const InkRamp& inkRamp(Colour colour)
{
    // Built during the first call; the language makes other threads wait until it is complete.
    static const auto kRamps = [] {
        std::array<InkRamp, kColourCount> ramps{};
        for (std::size_t row = 0; row < ramps.size(); ++row) {
            for (unsigned coverage = 0; coverage <= kFullInk; ++coverage)
                ramps[row][coverage] = scalePixel(WIN_colourRgb565(static_cast<Colour>(row)), inkWeight(coverage));
        }
        return ramps;
    }();
    // A number that names no colour takes the white row, as in WIN_colourRgb565.
    return kRamps[static_cast<std::size_t>(static_cast<int>(colour) < kColourCount ? colour : Colour::White)];
}

void blendCoverageRow(Pixel* target, const std::uint8_t* coverage, int count, const InkRamp& ink)
{
    for (int i = 0; i < count; ++i) {
        // The amount indexes the ramp unchecked, so a glyph's coverage must not exceed kFullInk.
        // The weights of ink and background add up to 255.
        if (const unsigned amount = coverage[i])
            target[i] = ink[amount] + scalePixel(target[i], kOpaque - inkWeight(amount));
    }
}

}  // namespace

Rect WIN_clipRect(std::optional<Rect> rect, const RegionRecord& region)
{
    // The region itself may reach past the screen, so its bounds are cut to the surface first.
    const Rect bounds = {std::max(region.left, 0), std::max(region.top, 0), std::min(region.right, kScreenWidth),
                         std::min(region.bottom, kScreenHeight)};
    if (!rect)
        return bounds;
    // In a region whose top is 43, rows -3 to 10 become 43 to 53. A rectangle wholly outside comes
    // back with its edges crossed, so callers must test for an empty one before using its width.
    return {std::max(region.left + rect->x0, bounds.x0), std::max(region.top + rect->y0, bounds.y0),
            std::min(region.left + rect->x1, bounds.x1), std::min(region.top + rect->y1, bounds.y1)};
}

void WIN_fillRect(Colour colour, std::optional<Rect> rect, const RegionRecord& region)
{
    const Rect box = WIN_clipRect(rect, region);
    if (box.empty())
        return;
    Pixel* firstRow = region.surface->at(box.x0, box.y0);
    // The colour is converted once, and the finished first row then serves as the pattern for the
    // rows below it.
    std::fill_n(firstRow, box.x1 - box.x0, WIN_colourRgb565(colour));
    for (int y = box.y0 + 1; y < box.y1; ++y)
        std::copy_n(firstRow, box.x1 - box.x0, region.surface->at(box.x0, y));
}

void WIN_invertRect(std::optional<Rect> rect, const RegionRecord& region)
{
    const Rect box = WIN_clipRect(rect, region);
    // The rows can be in order while the columns are crossed, which would make the width negative;
    // hence the second test.
    for (int y = box.y0; y < box.y1 && !box.empty(); ++y) {
        Pixel* row = region.surface->at(box.x0, y);
        std::transform(row, row + (box.x1 - box.x0), row, WIN_invertPixel);
    }
}

void WIN_drawHLine(Colour colour, int x0, int y, int x1, const RegionRecord& region)
{
    // Rect leaves out its right and bottom edges, whereas the line includes its last pixel, hence
    // the + 1.
    WIN_fillRect(colour, Rect{x0, y, x1 + 1, y + 1}, region);
}

void WIN_drawVLine(Colour colour, int x, int y0, int y1, const RegionRecord& region)
{
    WIN_fillRect(colour, Rect{x, y0, x + 1, y1 + 1}, region);
}

void WIN_drawRectOutline(Colour colour, Rect rect, const RegionRecord& region)
{
    if (rect.empty())
        return;
    // Here x1 and y1 are painted themselves: {2, 3, 5, 6} gives an outline four columns wide and
    // four rows high. The corners are painted twice, which changes nothing with a solid colour.
    WIN_drawHLine(colour, rect.x0, rect.y0, rect.x1, region);
    WIN_drawVLine(colour, rect.x0, rect.y0, rect.y1, region);
    WIN_drawHLine(colour, rect.x0, rect.y1, rect.x1, region);
    WIN_drawVLine(colour, rect.x1, rect.y0, rect.y1, region);
}

void WIN_drawImage(int x, int y, const ImageView& image, const RegionRecord& region)
{
    const VisibleBox box(x, y, image.width, image.rows, region);
    if (!image.pixels || box.empty())
        return;
    // Skips the rows and columns that were clipped off. At a corner of (-4, -2), reading starts in
    // row 2 at column 4.
    const std::uint8_t* source =
        image.pixels + (box.y0 * image.bytesPerRow + box.x0 * IMG_bytesPerPixel(image.hasAlpha));
    Pixel* target = box.rowStart(box.y0);
    const std::ptrdiff_t stride = image.bytesPerRow;
    const int columns = box.columns();
    const bool hasAlpha = image.hasAlpha;
    // Source rows are `stride` bytes apart, which may be more than the picture's width needs; rows
    // on the surface are kScreenWidth pixels apart.
    for (std::ptrdiff_t row = 0; row < box.y1 - box.y0; ++row) {
        if (hasAlpha)
            blendAlphaRow(target + row * kScreenWidth, source + row * stride, columns);
        else
            std::memcpy(target + row * kScreenWidth, source + row * stride, columns * sizeof(Pixel));
    }
}

void WIN_drawImage(int x, int y, const ImageRecord* image, const RegionRecord& region)
{
    if (image)
        WIN_drawImage(x, y, IMG_view(*image, 0, 0, image->width, image->height), region);
}

void WIN_drawPicture(int x, int y, std::string_view name, const RegionRecord& region)
{
    // Held until the drawing is done, not just for the lookup, because the pixels are read from
    // the cached record.
    const auto lock = IMG_lockCache();
    WIN_drawImage(x, y, BMP_GetImageMapByURL(name), region);
}

void WIN_drawBitmap2Colour(int x, int y, Colour colour, const std::uint8_t* data, int rows, int width, BitmapMode mode,
                           const RegionRecord& region)
{
    // The mask sits in the low bits of its word: with a width of 12 it begins at bit 20 counted
    // from the left. A width above 32 makes this negative, and the mask is not drawn.
    const int firstBit = kMaskRowBytes * CHAR_BIT - width;
    if (mode != BitmapMode::Mask)
        WIN_drawImage(x, y, ImageView{data, rows, width, width * IMG_bytesPerPixel(false), false}, region);
    else if (data && firstBit >= 0)
        paintSetBits(VisibleBox(x, y, width, rows, region), data, kMaskRowBytes, firstBit, WIN_colourRgb565(colour));
}

void WIN_drawBitmap1(int x, int y, const std::uint8_t* bits, int rows, int width, int bytesPerRow,
                     const RegionRecord& region)
{
    // A one-bit row needs no more bytes than pixels, while RGB565 needs two bytes a pixel: for a
    // width of 16 that is 2 bytes against 32.
    if (bytesPerRow > width) {
        WIN_drawImage(x, y, ImageView{bits, rows, width, bytesPerRow, false}, region);
    } else if (bits) {
        // Unlike a mask, this paints the clear bits too and covers the background.
        forEachBit(VisibleBox(x, y, width, rows, region), bits, bytesPerRow, 0,
                   [](Pixel& pixel, bool set) { pixel = set ? kBitmapInk : kBitmapPaper; });
    }
}

void WIN_copyRectOut(int x, int y, std::span<Pixel> destination, int rows, int width, const RegionRecord& region)
{
    // Also keeps the division below from dividing by zero.
    if (width <= 0)
        return;
    // Only whole rows that fit are copied: 100 pixels at a width of 30 take 3 rows.
    const VisibleBox box(x, y, width, std::min(rows, static_cast<int>(destination.size()) / width), region);
    // A clipped pixel keeps its place in the destination, which retains the value it had there.
    for (int row = box.y0; row < box.y1; ++row)
        std::copy_n(box.rowStart(row), box.columns(), destination.begin() + (row * width + box.x0));
}

void WIN_drawGlyph(int x, int y, Colour colour, const Glyph& glyph, const RegionRecord& region)
{
    const VisibleBox box(x, y, glyph.width, glyph.rows, region);
    // The glyph is dropped whole, not cut. One of width 8 at column 169 ends on 176 and shows
    // seven columns; at column 170 nothing is drawn.
    if (!glyph.bitmap || box.left + glyph.width - 1 > kLastGlyphColumn || box.left > region.right)
        return;
    // One byte a pixel means coverage; any other row size means one bit a pixel, drawn without
    // blending.
    if (glyph.width != glyph.bytesPerRow)
        return paintSetBits(box, glyph.bitmap, glyph.bytesPerRow, 0, WIN_colourRgb565(colour));
    const InkRamp& ink = inkRamp(colour);
    for (int row = box.y0; row < box.y1; ++row)
        blendCoverageRow(box.rowStart(row), glyph.bitmap + (row * glyph.width + box.x0), box.columns(), ink);
}
