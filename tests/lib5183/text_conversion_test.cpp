/*
 * Checks how texts are converted, decoded, shortened and judged as references. Single bytes turn
 * into UTF-8 by code page, and the name tests build on that, adding phrases looked up by number
 * and a limit on the buffer. Results must end on a whole character wherever a limit cuts them. Two
 * tests expect different answers from the two builds.
 */
#include "lib5183/text_conversion.h"

#include "base/build_variant.h"
#include "lib5183/gui_block.h"
#include "tests/support/gui_block_test.h"

namespace {

TEST(TextConversionTest, BytesOfEachCodePageBecomeUtf8)
{
    // Page 0 maps a byte to the code point of the same number. A byte without a character in its
    // page gives a space, but the unknown page 7 gives an empty text.
    const std::tuple<int, int, const char*> cases[] = {
        {0, 'A', "A"},  {0, 0x80, "\u0080"}, {0, 0xA0, "\u00A0"}, {0, 0xA1, "¡"}, {0, 0xE9, "é"},
        {1, 0xB1, "ｱ"}, {1, 0xDF, "ﾟ"},      {1, 0x80, " "},      {1, 0xE0, " "}, {1, 'A', "A"},
        {2, 'A', "A"},  {2, 0x9F, " "},      {2, 0xA4, "€"},      {2, 0xB3, "ł"}, {3, 0x98, " "},
        {3, 0xFF, "я"}, {4, 0xD2, " "},      {4, 0xD9, "Ω"},      {7, 'A', ""},
    };
    for (const auto& [codePage, byte, expected] : cases) {
        char out[4] = "xxx";
        const char* end = ConvertChar2UTF8(codePage, byte, out);
        // The second build knows pages 0 and 1, so the rows for higher pages expect an empty text
        // there.
        EXPECT_STREQ(out, kSecondBuild && codePage > 1 ? "" : expected) << codePage << ' ' << byte;
        EXPECT_EQ(end, out + std::string_view(out).size());
    }
}

TEST(TextConversionTest, DecodingTakesWholeCharactersAndNeverStepsOverTheTerminator)
{
    const std::tuple<const char*, int, std::uint32_t> cases[] = {
        {"Ab", 1, 'A'},
        {"é!", 2, 0xE9},
        {"€!", 3, 0x20AC},
        {"\x9F!", 1, 0x9F},
        {"\xF0\x9F\x98\x80", 1, 0xF0},
        {"\xC3)", 1, 0xC3},
        {"\xE2\x82", 1, 0xE2},
        {"\xC3", 1, 0xC3},
        {"", 1, 0},
        // A lead byte whose continuation bytes are missing stands for itself, and the characters after it stay.
        {"\xE9 \xFC", 1, 0xE9},
        {"\xE2\x82\x41", 1, 0xE2},
        {"\xE2(\xAC", 1, 0xE2},
        // Characters written longer than they take, and surrogates, are no characters.
        {"\xC0\xBC", 1, 0xC0},
        {"\xE0\x81\xBC", 1, 0xE0},
        {"\xED\xA0\x80", 1, 0xED},
    };
    for (const auto& [text, length, expected] : cases) {
        std::uint32_t codePoint = 1;
        EXPECT_EQ(GUI_decodeUTF8(&codePoint, text), length) << text;
        EXPECT_EQ(codePoint, expected) << text;
    }
}

using DisplayNameTest = GuiBlockTest;

TEST_F(DisplayNameTest, NamesAreRewrittenInWholePieces)
{
    // A name refers to a phrase by a prefix byte and a number: 1E 05 finds phrase 5, and 80 05
    // finds 100 + 5 = 105.
    addPhrase(5, "Five");
    addPhrase(105, "Park", "Parké");
    // The size includes the terminator. "Parké" takes 6 bytes and needs 7, so size 6 leaves
    // "Park". Unfinished pieces at the end and references to absent phrases are dropped.
    const std::tuple<bool, const char*, int, const char*> cases[] = {
        {false, "\x1E\x05 \xE9", 32, "Five é"},
        {true, "\x80\x05 é", 32, "Parké é"},
        {true, "\x80\x05x", 6, "Park"},
        {false, "a\xE9\xE9", 5, "aé"},
        {true, "a\x80\x82\xC3\x81z", 32, "a\x80\x82\xC3\x81z"},
        {true, "a\x80\x82\xC3", 32, "a"},
        {true, "a\x1E", 32, "a"},
        {true, "a\x1E\x07z", 32, "az"},
        {true, "full", 4, "ful"},
    };
    for (const auto& [isUtf8, name, size, expected] : cases) {
        std::vector<char> text(size);
        // copy adds no terminator, so "full" fills its 4 bytes completely and the function has to
        // stop at the size it is given.
        std::string_view(name).copy(text.data(), size);
        EXPECT_STREQ(resolveMultiLangName(isUtf8, text.data(), size), expected);
    }
    GUI_setLanguage(1);
    char name[8] = "\xB1";
    EXPECT_STREQ(resolveMultiLangName(0, name, sizeof name), "ｱ");
}

TEST(TextConversionTest, LongNumbersKeepTheirEndAndLongNamesTheirStart)
{
    // Room for two dots, eight digits and the terminator.
    char out[11];
    EXPECT_STREQ(truncatephonenumber("123456789012", out, 8), "..56789012");
    EXPECT_STREQ(truncatephonenumber("12345678", out, 8), "12345678");

    // The dots count towards the length. "abc€def" cut to 7 leaves 5 bytes, which would split the
    // three-byte €, so it goes; cut to 8 leaves 6 and it stays.
    const std::tuple<std::string, int, const char*> cases[] = {{"abcdef", 6, "abcdef"},
                                                               {"abcdefg", 6, "abcd.."},
                                                               {"abc€def", 7, "abc.."},
                                                               {"abc€def", 8, "abc€.."},
                                                               {"abc", 2, ".."}};
    // The tuple is copied because the name is shortened in place.
    for (auto [name, length, expected] : cases) {
        truncatenameinfo(name.data(), length);
        EXPECT_STREQ(name.c_str(), expected);
    }
}

TEST(TextConversionTest, EachBuildHasItsOwnIdeaOfAReference)
{
    const std::tuple<const char*, bool, bool> cases[] = {
        {"&amp;x", true, true},   {"&nbsp;", true, true},   {"&apos", false, true},
        {"&AMP;", false, false},  {"&copy;", false, false}, {"&#65;", true, false},
        {"&#6&5;", false, false}, {"&#65", false, false},   {"&", false, false},
    };
    for (const auto& [text, validInFirst, validInSecond] : cases)
        EXPECT_EQ(IsInvalidEscapeSeq(text), !(kSecondBuild ? validInSecond : validInFirst)) << text;
}

}  // namespace
