/*
 * Draws single lines of text on a fresh surface and compares whole pixel buffers: a string with
 * inline codes must give the same pixels as a plain string drawn at the matching position and
 * colour. Strings are put together by join(), and drawn() returns a copy of the pixels, so two
 * results can be compared although both went through the same region. The shortening and
 * line-splitting tests compare strings and widths instead. Everything rests on the font that the
 * fixture loads before a test body runs.
 */
#include "gui/markup/draw/text.h"

#include "gui/markup/controls/icon.h"
#include "tests/support/root_test.h"

namespace {

template <typename... Pieces>
std::string join(const Pieces&... pieces)
{
    // The fold over the comma operator appends the pieces from left to right, so codes take effect
    // in argument order. A piece can be whatever std::string::append accepts.
    std::string text;
    (text.append(pieces), ...);
    return text;
}

class TextTest : public RootTest {
protected:
    TextTest()
    {
        // The spacer member is already initialised when this body runs, so its icon look-up must
        // not depend on the font.
        T2K_Init();
        FNT_loadFontFile(kDefaultFontPath);
    }

    /// The surface after one line was drawn on black.
    static std::vector<Pixel> drawn(std::string_view text, int x = 0, int y = 0, Colour colour = Colour::White)
    {
        GUI_createSurfaces();
        RegionRecord& region = WIN_getRegion(RegionId::Base);
        // The font has to stay a named object: it holds until the function returns, and so covers
        // the drawing below.
        const ScopedFont font(FontId::Normal);
        WIN_drawText(text, colour, Colour::Black, x, y, region);
        return {region.surface->pixels.begin(), region.surface->pixels.end()};
    }

    const InlineCode spacer = INL_builtInIcon(WIN_iconFindByName("LTSPACE32").value_or(0));
};

TEST_F(TextTest, CodesDrawLikeTheirPlainEquivalents)
{
    const int width = WIN_textWidth("end");
    const std::pair<std::string, std::vector<Pixel>> cases[] = {
        {"\x1F\x1E\t\x1D", drawn("&< >")},
        {join(INL_pen(61), "end"), drawn("end", 61)},
        {join(spacer, "end"), drawn("end", 32)},
        {join(INL_rightJustify(), "end"), drawn("end", 176 - width)},
        {join(INL_rightJustifyInset(), "end"), drawn("end", 164 - width)},
        {join(INL_rightJustify(), INL_foreground(Colour::LightBlue), "end"),
         drawn("end", 176 - width, 0, Colour::LightBlue)},
        {join(INL_foreground(Colour::Red), INL_foreground(Colour::Blue), INL_restoreColours(), "end"), drawn("end")},
        {"\x80\x80\x80\xC8\x80\x89\xFF\x80\x80\x90\x81\x81\x80\x82\xFF\x02\x80\x82\xFF\x01"
         "end\x80\x82",
         drawn("end")},
    };
    int number = 0;
    for (const auto& [text, expected] : cases)
        EXPECT_TRUE(drawn(text) == expected) << "case " << number++;
    // A counter-check that the comparison can fail at all: the font code has to change the pixels.
    EXPECT_FALSE(drawn("end") == drawn(join(INL_font(FontId::Prompt), "end")));
}

TEST_F(TextTest, StandInBytesMeasureAsTheCharactersDrawn)
{
    const std::string escaped = "a\x1F"
                                "b\x1E"
                                "c\x1D"
                                "d\te";
    const std::string plain = "a&b<c>d e";
    EXPECT_EQ(WIN_textWidth(escaped), WIN_textWidth(plain));
    EXPECT_EQ(WIN_charWidth(0x1F), WIN_charWidth('&'));
    EXPECT_TRUE(drawn(join(INL_rightJustify(), escaped)) == drawn(join(INL_rightJustify(), plain)));

    const std::string ampersands(6, '\x1F');
    std::string cut = ampersands;
    WIN_truncateText(cut, WIN_textWidth("&&&&"));
    EXPECT_EQ(cut, ampersands.substr(0, 4));
    EXPECT_EQ(WIN_fittingTail(ampersands, WIN_textWidth("&&&&")), ampersands.substr(0, 4));
    cut = ampersands;
    EXPECT_EQ(WIN_ellipsizeText(cut, WIN_textWidth(" ..&&&&")), WIN_textWidth(" ..&&&&"));
    EXPECT_EQ(cut, " .." + ampersands.substr(0, 4));
}

TEST_F(TextTest, ARightJustifiedTextKeepsAGlyphThatEndsOnTheEdge)
{
    // At this size the ink of "A" is one column wider than its advance.
    const Glyph& glyph = FNT_renderGlyph('A');
    // The premise of the test: with x at 176 - advance, the ink would reach one column past the
    // edge. The copy drawn 10 columns further left has room for it, so the last columns of both
    // must agree.
    ASSERT_EQ(glyph.left + glyph.width, glyph.advance + 1);
    const int x = 176 - glyph.advance;
    const std::vector<Pixel> justified = drawn(join(INL_rightJustify(), "A"));
    const std::vector<Pixel> further = drawn("A", x - 10);
    for (int column = x; column < 176; ++column) {
        for (int row = 0; row < kTextLineHeight; ++row)
            EXPECT_EQ(justified[row * 176 + column], further[row * 176 + column - 10]) << column << "," << row;
    }
}

TEST_F(TextTest, ALeftPartThatDoesNotFitEndsInTwoDots)
{
    const std::string wide(40, 'n');
    // What is left of 176 after the 32 pixels of the spacer, the two dots and one more pixel, in
    // whole characters. Without a right part, the last check expects a plain cut and no dots.
    const int fitting = (176 - 32 - WIN_textWidth("..") - 1) / WIN_charWidth('n');
    EXPECT_TRUE(drawn(join(wide, INL_rightJustify(), spacer)) == drawn(wide.substr(0, fitting) + ".."));
    EXPECT_TRUE(drawn(join("short", INL_rightJustify(), spacer)) == drawn("short"));
    EXPECT_TRUE(drawn(wide) == drawn(wide.substr(0, 176 / WIN_charWidth('n'))));
}

TEST_F(TextTest, AFontOfTheRightPartLeavesTheLeftPartAlone)
{
    EXPECT_TRUE(drawn(join("left", INL_rightJustify(), INL_font(FontId::Large))) == drawn("left"));
}

TEST_F(TextTest, ThePromptLineSitsTwoRowsHigher)
{
    EXPECT_TRUE(drawn("Ag", 0, 183) == drawn("Ag", 0, 181));
}

TEST_F(TextTest, ShorteningKeepsCharactersAndCodesWhole)
{
    const std::string text = join("Жук", spacer, "end");
    // The spacer needs 32 pixels, so 31 beyond the word drop the whole code, and one pixel less
    // than the word drops a whole two-byte letter.
    const std::pair<int, std::string> truncated[] = {
        {500, text}, {WIN_textWidth("Жук") + 31, "Жук"}, {WIN_textWidth("Жук") - 1, "Жу"}, {-1, ""}};
    for (const auto& [width, expected] : truncated) {
        std::string cut = text;
        WIN_truncateText(cut, width);
        EXPECT_EQ(cut, expected);
    }

    // Shortening takes characters from the front, and the leading dots stay even at width 0.
    const std::pair<int, std::string> ellipsized[] = {
        {500, " .." + text}, {WIN_textWidth(" ..кend") + 32, join(" ..к", spacer, "end")}, {0, " .."}};
    for (const auto& [width, expected] : ellipsized) {
        std::string cut = text;
        EXPECT_EQ(WIN_ellipsizeText(cut, width), WIN_textWidth(expected));
        EXPECT_EQ(cut, expected);
    }
}

TEST_F(TextTest, ALineFeedInsideACodeEndsNoLine)
{
    const std::string first = join("a", INL_foreground(Colour::LightBlue), INL_picture('\n'));
    const std::string text = first + "\nb";
    std::string_view rest = text;
    EXPECT_EQ(INL_takeLine(rest), first);
    EXPECT_EQ(rest, "b");
    // A limit of 8 bytes gives 5: the "a" and the four-byte colour code. The picture code would
    // end at byte 9, so it is left out whole.
    EXPECT_EQ(INL_head(text, 8), first.substr(0, 5));
}

}  // namespace
