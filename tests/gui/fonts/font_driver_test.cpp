#include "gui/fonts/font_driver.h"

#include "base/build_variant.h"
#include "gui/fonts/font_container.h"
#include "gui/markup/draw/text.h"
#include "tests/support/root_test.h"

namespace {

using testing::HasSubstr;

std::string containerOf(std::string_view font)
{
    FontContainerHeader header = {{}, static_cast<std::uint32_t>(font.size()), 0};
    for (std::size_t i = 0; i < font.size() / 4 * 4; ++i)
        header.checksum += std::uint32_t{static_cast<std::uint8_t>(font[i])} << i % 4 * 8;
    return std::string(bytesOf(header)).append(font);
}

std::vector<std::uint8_t> bitmapOf(char32_t character)
{
    const Glyph& glyph = FNT_renderGlyph(character);
    return {glyph.bitmap, glyph.bitmap + std::ptrdiff_t{glyph.rows} * glyph.bytesPerRow};
}

class FontDriverTest : public RootTest {
protected:
    FontDriverTest() { T2K_Init(); }
};

TEST_F(FontDriverTest, RendersNothingBeforeTheFirstLoad)
{
    EXPECT_EQ(FNT_currentFont(), FontId::Normal);
    EXPECT_EQ(FNT_renderGlyph('A').bitmap, nullptr);
    ASSERT_EQ(FNT_loadFontFile(kDefaultFontPath), 0);
    EXPECT_NE(FNT_renderGlyph('A').bitmap, nullptr);
}

TEST_F(FontDriverTest, SizesDifferAndALoadSelectsTheFirst)
{
    ASSERT_EQ(FNT_loadFontFile(kDefaultFontPath), 0);
    const auto normal = bitmapOf('H');
    int lastRows = 0;
    for (const FontId font : {FontId::Prompt, FontId::Normal, FontId::Large}) {
        T2K_SelectFont(font);
        EXPECT_GT(FNT_renderGlyph('H').rows, lastRows);
        lastRows = FNT_renderGlyph('H').rows;
    }
    EXPECT_EQ(std::ranges::max(bitmapOf('H')), kFullInk);
    T2K_SelectFont(static_cast<FontId>(5));
    EXPECT_EQ(FNT_currentFont(), FontId::Large);

    ASSERT_EQ(FNT_loadFontFile(kDefaultFontPath), 0);
    EXPECT_EQ(bitmapOf('H'), normal);
}

TEST_F(FontDriverTest, CacheKeepsCharactersApartWhenItOverflows)
{
    ASSERT_EQ(FNT_loadFontFile(kDefaultFontPath), 0);
    T2K_SelectFont(FontId::Large);
    const auto latin = bitmapOf(U'á');
    const auto czech = bitmapOf(U'ǡ');  // the same low byte
    const auto ascii = bitmapOf('g');
    EXPECT_NE(latin, czech);
    for (char32_t character = 0x100; character < 0x500; ++character)
        FNT_renderGlyph(character);
    EXPECT_EQ(bitmapOf('g'), ascii);
    EXPECT_EQ(bitmapOf(U'á'), latin);
    EXPECT_EQ(bitmapOf(U'ǡ'), czech);
}

TEST_F(FontDriverTest, BadContainersAreRefusedAndTheFontStays)
{
    ASSERT_EQ(FNT_loadFontFile(kDefaultFontPath), 0);
    const int width = WIN_textWidth("Device Information");
    const std::string good = readFile(kDefaultFontPath);
    std::string changed = good;
    changed[100] ^= 1;
    const std::pair<std::string, int> cases[] = {
        {good + "x", -3}, {good.substr(0, good.size() - 1), -3}, {good.substr(0, 27), -3}, {"", -3}, {changed, -2}};
    int number = 0;
    for (const auto& [contents, code] : cases) {
        const std::string path = "/etc/font" + std::to_string(++number);
        writeFile(path, contents);
        EXPECT_EQ(FNT_loadFontFile(path.c_str()), -1);
        EXPECT_THAT(logText(), HasSubstr("Load " + path + " fail:" + std::to_string(kSecondBuild ? 1 : code)));
    }
    EXPECT_EQ(FNT_loadFontFile("/etc/missing"), -1);

    writeFile(kLocaleFontPath, containerOf("not a font, but summed correctly.."));
    EXPECT_EQ(FNT_loadFontFile(kLocaleFontPath), -1);
    EXPECT_THAT(logText(), HasSubstr("Failed to recognise Font type"));
    T2K_FreeMem();
    EXPECT_EQ(WIN_textWidth("Device Information"), width);
}

}  // namespace
