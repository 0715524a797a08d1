#include "gui/markup/draw/primitives.h"

#include "tests/support/root_test.h"

namespace {

constexpr Pixel kWhite = 0xFFFF;

/// The smallest box that holds every pixel that is not black, and their number.
std::pair<Rect, int> painted(const RegionRecord& region)
{
    Rect box = {kScreenWidth, kScreenHeight, 0, 0};
    int count = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (*region.surface->at(x, y) == 0)
                continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
            ++count;
        }
    }
    return {count == 0 ? Rect{} : box, count};
}

class PrimitivesTest : public RootTest {
protected:
    PrimitivesTest() { GUI_createSurfaces(); }

    static Pixel composed(int x, int y) { return *WIN_screenSurface().at(x, y); }

    /// Makes a layer's whole surface white.
    static RegionRecord& whiteLayer(RegionId id)
    {
        WIN_getRegion(id).surface->pixels.fill(kWhite);
        return WIN_getRegion(id);
    }

    RegionRecord& base = WIN_getRegion(RegionId::Base);
    RegionRecord& keys = WIN_getRegion(RegionId::SoftKeys);
};

TEST_F(PrimitivesTest, ColoursAreFoundByNameOrValue)
{
    EXPECT_EQ(WIN_colourByName(0, "MENUTEXT"), Colour::MenuText);
    EXPECT_EQ(WIN_colourByName(0xFF0000, "red"), Colour::White);
    EXPECT_EQ(WIN_colourByName(0x228B22), Colour::ForestGreen);
    EXPECT_EQ(WIN_colourByName(0x123456), Colour::White);
    EXPECT_EQ(WIN_normalTextRgb565(), 0x226C);
    EXPECT_EQ(WIN_colourRgb565(static_cast<Colour>(200)), WIN_highlightTextRgb565());
}

TEST_F(PrimitivesTest, RectanglesAreClippedToTheirRegion)
{
    WIN_fillRect(Colour::Red, Rect{5, 0, 5, 10}, keys);
    EXPECT_EQ(painted(keys).second, 0);
    WIN_fillRect(Colour::Red, Rect{170, -5, 300, 300}, keys);
    EXPECT_EQ(painted(keys), std::pair(Rect{170, 200, 176, 220}, 120));
    WIN_invertRect(std::nullopt, keys);
    EXPECT_EQ(*keys.surface->at(175, 219), 0x07FF);
    WIN_invertRect(std::nullopt, keys);
    EXPECT_EQ(painted(keys).second, 120);
}

TEST_F(PrimitivesTest, OutlineIncludesItsFarCorner)
{
    WIN_drawRectOutline(Colour::Red, {10, 10, 20, 15}, base);
    EXPECT_EQ(painted(base), std::pair(Rect{10, 10, 21, 16}, 30));
}

TEST_F(PrimitivesTest, AlphaAndCoverageBlendEachChannel)
{
    WIN_fillRect(Colour::Blue, std::nullopt, base);
    const std::uint8_t red[] = {0x00, 0xF8, 0, 0x00, 0xF8, 128, 0x00, 0xF8, 255};
    WIN_drawImage(0, 0, ImageView{red, 1, 3, 9, true}, base);
    EXPECT_THAT(std::span(base.surface->at(0, 0), 3), testing::ElementsAre(31, 15 << 11 | 15, 0xF800));

    const std::uint8_t coverage[] = {0, 63, 126};
    WIN_drawGlyph(0, 1, Colour::Yellow, {coverage, 3, 1, 3}, base);
    EXPECT_THAT(std::span(base.surface->at(0, 1), 3),
                testing::ElementsAre(31, 15 << 11 | 31 << 5 | 15, 30 << 11 | 62 << 5));
}

TEST_F(PrimitivesTest, PicturesAndGlyphsStayOnTheSurface)
{
    const auto image = IMG_newImage(10, 10);
    IMG_setPixel(*image, 9, 9, 1);
    IMG_setPixel(*image, 0, 0, 2);
    for (const auto& [x, y] : {std::pair(-9, -9), {175, 219}, {-10, 50}, {176, 50}, {50, -3000}, {50, 220}})
        WIN_drawImage(x, y, image.get(), base);
    EXPECT_EQ(painted(base).second, 2);
    EXPECT_EQ(*base.surface->at(0, 0), 1);
    EXPECT_EQ(*base.surface->at(175, 219), 2);

    GUI_createSurfaces();
    const std::vector<std::uint8_t> ink(16, kFullInk);
    WIN_drawGlyph(174, 100, Colour::White, {ink.data(), 4, 4, 4}, base);  // passes the edge at 176
    WIN_drawGlyph(173, 150, Colour::White, {ink.data(), 4, 4, 4}, base);  // ends on it
    WIN_drawGlyph(172, 218, Colour::White, {ink.data(), 4, 4, 4}, base);
    EXPECT_EQ(painted(base), std::pair(Rect{172, 150, 176, 220}, 12 + 8));
}

TEST_F(PrimitivesTest, OneBitBitmapsStartAtTheLeft)
{
    const std::uint8_t mask[] = {0, 0, 0, 0b100};
    const std::uint8_t bits[] = {0b10000000};
    WIN_drawBitmap2Colour(0, 0, Colour::Red, mask, 1, 3, BitmapMode::Mask, base);
    WIN_drawGlyph(3, 0, Colour::Blue, {bits, 2, 1, 1}, base);
    WIN_drawBitmap1(5, 0, bits, 1, 2, 1, base);
    Pixel row[7];
    WIN_copyRectOut(0, 0, row, 1, 7, base);
    EXPECT_THAT(row, testing::ElementsAre(0xF800, 0, 0, 0x001F, 0, 0x3010, kWhite));
}

TEST_F(PrimitivesTest, OnlyOpenLayersAreComposed)
{
    for (const RegionId id : {RegionId::List, RegionId::PopUp, RegionId::Panel, RegionId::Title})
        whiteLayer(id);
    const RegionRecord& screen = WIN_getRegion(RegionId::Screen);
    WIN_composeScreen();
    EXPECT_EQ(painted(screen).second, 0);

    WIN_getRegion(RegionId::List).right = 176;
    WIN_composeScreen();
    WIN_getRegion(RegionId::List).right = 129;
    WIN_composeScreen();
    EXPECT_EQ(painted(screen), std::pair(Rect{0, 43, 129, 183}, 129 * 140));

    WIN_getRegion(RegionId::Title).left = 0;
    WIN_composeScreen();
    EXPECT_EQ(painted(screen).first, (Rect{0, 23, 176, 183}));
}

TEST_F(PrimitivesTest, OnlyTheWidePanelHasASoftEdge)
{
    RegionRecord& panel = whiteLayer(RegionId::Panel);
    panel.left = 176 - 97;
    WIN_composeScreen();
    EXPECT_EQ(composed(78, 100), 0);

    panel.left = 176 - 98;
    WIN_composeScreen();
    EXPECT_THAT(std::span(WIN_screenSurface().at(73, 100), 6),
                testing::ElementsAre(0, 0x0841, 0x10A2, 0x2124, 0x31C6, kWhite));
}

TEST_F(PrimitivesTest, PopUpFadesAlongItsTopAndLeft)
{
    whiteLayer(RegionId::PopUp).top = 100;
    WIN_composeScreen();
    EXPECT_EQ(composed(150, 103), 0x2124);
    EXPECT_EQ(composed(96, 103), 0x2124) << "the corner is blended once";
    EXPECT_EQ(composed(96, 150), 0x2124);
    EXPECT_EQ(composed(98, 150), 0x4A89);
    EXPECT_EQ(composed(99, 104), kWhite);
    EXPECT_EQ(composed(99, 200), 0);
}

}  // namespace
