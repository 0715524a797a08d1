// Changing the language while gui runs: phrases, the keypad's letters and the code page.
#include "base/build_variant.h"
#include "gui/locale/phrase_ids.h"
#include "lib5183/gui_messages.h"
#include "platform/platform.h"
#include "tests/support/locale_files.h"
#include "tests/support/phone_services.h"

namespace {

// One language with the text its menu shows, the letters of key 2, and what typing sends. The last
// field holds the typed letters as bytes of the character set, escaped for an address: à is byte
// e0 in ISO-8859-1, and ж is byte e6 in Windows-1251.
struct Language {
    const char* characterSet;
    const char* phoneSettings;
    const char* keyLetters;
    const char* typed;  ///< its first letter twice, which no pause between the keys can change
    const char* sent;
};

constexpr Language kLanguages[] = {
    {"ISO-8859-1", "Réglages généraux", "àçé", "àà", "%e0%e0"},
    {"ISO-8859-2", "Nastavení přístroje", "čłř", "čč", "%e8%e8"},
    {"Windows-1251", "Настройки", "жзи", "жж", "%e6%e6"},
    {"Windows-1253", "Ρυθμίσεις", "αβγ", "αα", "%e1%e1"},
};

class LanguageTest : public ServicesTest {
protected:
    void announceChange()
    {
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_LANGUAGE_CHANGED, nullptr);
        settle();
    }

    // The dictionary, the keypad file and the character set must all be in place before the change
    // is announced, because gui reads them in answer to that message.
    void changeTo(const Language& language)
    {
        writeFile(kDictionaryFile, phraseRecord(phraseId(Phrase::PhoneSettings), language.phoneSettings));
        writeFile(kKeypadFile, keypadFile({{"Alpha", 2, language.keyLetters}}, kSecondBuild ? 22 : 42));
        phone.config.edit([&](CfgSegment& config) { fillField(config.ui.userLocaleCharset, language.characterSet); });
        announceChange();
    }

    void expectSettingsMenuToShow(const char* text, const std::string& picture)
    {
        press("down");
        EXPECT_TRUE(shows(text));
        saveScreen(picture);
        press("onhook");
        ASSERT_TRUE(showsIdleScreen());
    }
};

TEST_F(LanguageTest, MenusFollowTheDictionaryAndSurviveABadFont)
{
    boot();
    // Far too short to be a font. It stays in place for all the languages, so every menu has to be
    // drawn in spite of it.
    writeFile("/etc/5183-font.dat", "short");
    for (const Language& language : kLanguages) {
        changeTo(language);
        expectSettingsMenuToShow(language.phoneSettings, std::string("language-") + language.characterSet);
    }
    // Without a dictionary the announced change has to lead back to the built-in phrase.
    plat_unlink(kDictionaryFile);
    announceChange();
    expectSettingsMenuToShow("Phone Settings", "language-built-in");
}

TEST_F(LanguageTest, TheKeypadTypesTheLanguagesLettersInItsCodePage)
{
    const std::string form =
        serve("/", tag("NorvoIPPhoneInput", tag("URL", "@/save") + inputItem("Name", "n", "A", "")));
    phone.config.edit([&](CfgSegment& config) { fillField(config.urls.services, form); });
    boot();
    // The second build is tested with the first language only.
    for (const Language& language : std::span(kLanguages).first(kSecondBuild ? 1 : std::size(kLanguages))) {
        SCOPED_TRACE(language.characterSet);
        changeTo(language);
        press("left");
        ASSERT_TRUE(shows("Name"));
        // The right key ends the first letter, so the second 2 adds another one instead of
        // stepping on to the key's next letter.
        press("2 right 2");
        EXPECT_TRUE(shows(language.typed));
        saveScreen(std::string("typing-") + language.characterSet);
        pressSoftKey("Submit");
        EXPECT_TRUE(isAskedFor(std::string("/save?n=") + language.sent));
        press("onhook");
        ASSERT_TRUE(showsIdleScreen());
    }
}

}  // namespace
