#include "gui/locale/locale.h"

#include "base/build_variant.h"
#include "gui/locale/code_page.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/controls/key_maps.h"
#include "platform/platform.h"
#include "tests/support/gui_block_test.h"
#include "tests/support/locale_files.h"

namespace {

using testing::HasSubstr;

constexpr int kKnown = phraseId(Phrase::InvalidInformation);

std::string english(int id)
{
    char text[GUI_PHRASE_SIZE];
    return GUI_lookupEngPhraseByIndex(id, text);
}

std::string shown(int id)
{
    return LOC_phrase(static_cast<Phrase>(id));
}

class LocaleTest : public GuiBlockTest {
protected:
    LocaleTest() { LOC_loadBuiltinPhrases(); }
};

TEST_F(LocaleTest, FilesChangeTheirOwnTextAndAddPhrases)
{
    writeFile(kPhraseFile, phraseRecord(kKnown, std::string(60, 'e')) + phraseRecord(9001, "New"));
    writeFile(kDictionaryFile, phraseRecord(kKnown, "Ungültig") + phraseRecord(9002, std::string(68, 'l')) +
                                   phraseRecord(0, "") + phraseRecord(9001, "after the end"));
    LOC_loadLanguage(LanguageFile::Phrases);
    LOC_loadLanguage(LanguageFile::Dictionary);
    EXPECT_EQ(english(kKnown), std::string(47, 'e'));
    EXPECT_EQ(shown(kKnown), "Ungültig");
    EXPECT_EQ(shown(9001), "New");
    EXPECT_EQ(english(9002), "");
    EXPECT_EQ(shown(9002), std::string(67, 'l'));
    EXPECT_THAT(logText(), HasSubstr("Dictionary: 1/"));

    writeFile(kDictionaryFile, phraseRecord(9001, "Neu") + "cut short");
    LOC_loadLanguage(LanguageFile::Dictionary);
    EXPECT_EQ(shown(kKnown), english(kKnown));
    EXPECT_EQ(shown(9001), "Neu");
}

TEST_F(LocaleTest, WithoutADictionaryTheBuiltInPhrasesReturn)
{
    writeFile(kPhraseFile, phraseRecord(kKnown, "Changed") + phraseRecord(9001, "New"));
    LOC_loadLanguage(LanguageFile::Phrases);
    LOC_selectCodePage("Shift_JIS");
    LOC_loadLanguage(LanguageFile::Dictionary);
    EXPECT_EQ(shown(kKnown), "Invalid Information");
    EXPECT_EQ(shown(9001), "");
    EXPECT_EQ(GUI_getLanguage(), GUI_LANGUAGE_LATIN1);
    EXPECT_THAT(logText(), HasSubstr("Fail to open /etc/5183-dictionary.bin"));
}

TEST_F(LocaleTest, AFullTableSkipsNewPhrasesOnly)
{
    std::string file;
    for (int id = 10000; id < 11500; ++id)
        file += phraseRecord(id, "x");
    writeFile(kPhraseFile, file + phraseRecord(kKnown, "Changed"));
    LOC_loadLanguage(LanguageFile::Phrases);
    EXPECT_THAT(logText(), HasSubstr("Too many phrases!"));
    EXPECT_EQ(shown(kKnown), "Changed");
    int ids[2] = {};
    getGGuiVarVal(FIELD_INT, offsetof(GGuiVar, phrases[1498].id), &ids[0]);
    getGGuiVarVal(FIELD_INT, offsetof(GGuiVar, phrases[1499].id), &ids[1]);
    EXPECT_THAT(ids, testing::ElementsAre(testing::Gt(10000), 0));
}

TEST_F(LocaleTest, CodePagesConvertBothWays)
{
    const struct {
        const char* name;
        int language;
        char32_t character;
        std::string_view utf8;
        char byte;
        int characters;
    } cases[] = {{"iso-8859-2", 2, U'€', "€", '\xA4', 96},
                 {"windows-1251", 3, U'А', "А", '\xC0', 127},
                 {"WINDOWS-1253", 4, U'Ω', "Ω", '\xD9', 111}};
    for (const auto& page : cases) {
        SCOPED_TRACE(page.name);
        LOC_selectCodePage(page.name);
        if (kSecondBuild) {
            EXPECT_EQ(GUI_getLanguage(), GUI_LANGUAGE_LATIN1);
            EXPECT_EQ(LOC_toCodePage(page.character), ' ') << "Latin-1 has no such character";
            continue;
        }
        EXPECT_EQ(GUI_getLanguage(), page.language);
        EXPECT_EQ(LOC_toCodePage(page.character), page.byte);
        EXPECT_EQ(LOC_toUtf8({&page.byte, 1}), page.utf8);
        int roundTrips = 0;
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            roundTrips +=
                LOC_toCodePage(WIN_editCodePoint(page.language, static_cast<char>(byte))) == static_cast<char>(byte);
        EXPECT_EQ(roundTrips, page.characters);
        EXPECT_EQ(LOC_toCodePage(0x4E00), ' ');
        EXPECT_THAT(logText(), HasSubstr("4e00 Not found!"));
    }
}

TEST_F(LocaleTest, ACharacterThatAPageWithoutTableLacksBecomesABlank)
{
    const struct {
        const char* name;
        char32_t character;
        char byte;
    } cases[] = {{"", U'é', '\xE9'},          {"", U'€', ' '},          {"", 0x80, '\x80'},     {"", 0x1F600, ' '},
                 {"shift_jis", U'ｱ', '\xB1'}, {"shift_jis", U'é', ' '}, {"shift_jis", 'q', 'q'}};
    for (const auto& page : cases) {
        LOC_selectCodePage(page.name);
        EXPECT_EQ(LOC_toCodePage(page.character), page.byte)
            << page.name << std::hex << static_cast<unsigned>(page.character);
    }
    LOC_selectCodePage("");
    EXPECT_EQ(LOC_toUtf8("\x80\xA0"), "\u0080\u00A0") << "no byte is left that begins no character";
}

TEST_F(LocaleTest, ConvertedTextsFitTheirField)
{
    EXPECT_EQ(LOC_toUtf8("\xE9\xE9\xE9\xE9", 8), "ééé");
    LOC_selectCodePage("shift_jis");
    EXPECT_EQ(LOC_toUtf8("\xB1\xB1\xB1", 7), "ｱｱ");
    EXPECT_EQ(LOC_toUtf8("a", 0), "");
    std::string text = "az`{\xE9";
    LOC_upperString(text);
    EXPECT_EQ(text, "AZ`{\xE9");
}

TEST_F(LocaleTest, KeypadFileReplacesTheMapsItNames)
{
    const std::size_t room = kSecondBuild ? 22 : 42;
    const std::string file =
        keypadFile({{"ALPHA", 2, "абв2"}, {"Digits", 2, "x"}, {"upper", 11, std::string(room, 'U')}}, room);
    writeFile(kKeypadFile, file);
    LOC_loadKeypadMaps();
    const std::string_view key = WIN_editKeyText(KeyMap::Alphanumeric, 2);
    EXPECT_EQ(WIN_editCharCount(key), 4);
    EXPECT_EQ(WIN_editCharUtf8(key, 1), "б");
    EXPECT_EQ(WIN_editCharUtf8(key, 4), " ");
    EXPECT_EQ(WIN_editKeyText(KeyMap::Upper, 11), std::string(std::min<std::size_t>(room, 41), 'U'));
    EXPECT_EQ(WIN_editKeyText(KeyMap::Lower, 2), "abc");
    EXPECT_EQ(WIN_editKeyText(KeyMap::Numeric, 2), "2");

    writeFile(kKeypadFile, keypadFile({{"Alpha", 2, "x"}}, room).substr(0, file.size() - 1));
    LOC_loadKeypadMaps();
    EXPECT_EQ(WIN_editKeyText(KeyMap::Alphanumeric, 2), "абв2");

    plat_unlink(kKeypadFile);
    LOC_loadKeypadMaps();
    EXPECT_EQ(WIN_editKeyText(KeyMap::Alphanumeric, 2), "abc2ABC");
}

}  // namespace
