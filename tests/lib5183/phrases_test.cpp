#include "lib5183/phrases.h"

#include "lib5183/status_messages.h"
#include "tests/support/gui_block_test.h"

#include <thread>

using testing::MatchesRegex;

namespace {

class PhrasesTest : public GuiBlockTest {
protected:
    char out[GUI_PHRASE_SIZE] = "stale";
};

TEST_F(PhrasesTest, LookupsPreferTheTranslationAndStopAtTheEndOfTheTable)
{
    addPhrase(7, "Back", "Retour");
    addPhrase(8, "Exit");
    addPhrase(0, "");
    addPhrase(9, "Hidden", "Cache");

    EXPECT_STREQ(GUI_lookupPhraseByIndex(7, out), "Retour");
    EXPECT_STREQ(GUI_lookupPhraseByIndex(8, out), "Exit");
    EXPECT_STREQ(GUI_lookupPhraseByIndex(9, out), "");
    EXPECT_STREQ(GUI_lookupPhraseByIndex(0, out), "");
    EXPECT_STREQ(GUI_lookupEngPhraseByIndex(7, out), "Back");
    EXPECT_STREQ(GUI_lookupPhrase("Back", out), "Retour");
    EXPECT_STREQ(GUI_lookupPhrase("back", out), "back");
    EXPECT_STREQ(GUI_lookupPhrase("Hidden", out), "Hidden");
    EXPECT_EQ(GUI_lookupPhrase(std::string(200, 'x').c_str(), out), std::string(95, 'x'));

    removeGuiBlock();
    EXPECT_STREQ(GUI_lookupPhrase("Back", out), "");
}

TEST_F(PhrasesTest, MissedCallsAreCountedInSingularAndPlural)
{
    addPhrase(322, "%d New Missed Call%c");
    EXPECT_STREQ(GUI_getMissedCallDisplay(out, 1), "1 New Missed Call ");
    EXPECT_STREQ(GUI_getMissedCallDisplay(out, 3), "3 New Missed Calls");
}

TEST_F(PhrasesTest, APhraseIsAFormatOnlyWhenItsConversionsFit)
{
    const std::pair<const char*, const char*> fitting[] = {
        {"%d of %s", "7 of ten"}, {"%03x only", "007 only"}, {"100%% of %d", "100% of 7"}, {"%d%.2s", "7te"}};
    for (const auto& [phrase, expected] : fitting)
        EXPECT_STREQ(GUI_formatPhrase(out, sizeof out, phrase, "%d%s", 7, "ten"), expected);

    for (const char* phrase : {"%s %d", "%d %s %d", "%n", "%d %n", "%*d", "%2$s", "%lld", "%f", "50%", "%999999999d"})
        EXPECT_STREQ(GUI_formatPhrase(out, sizeof out, phrase, "%d%s", 7, "ten"), phrase);
}

TEST_F(PhrasesTest, StatusMessagesKeepTheNewestThirty)
{
    EXPECT_EQ(GUI_AddStatusMessage(0, nullptr), 0);
    EXPECT_FALSE(fileExists("/var/tmp/StatusMsg"));

    addPhrase(5, "From the table");
    for (int i = 0; i < 29; ++i)
        GUI_AddStatusMessage(0, ("message " + std::to_string(i)).c_str());
    GUI_AddStatusMessage(5, "ignored");
    EXPECT_EQ(GUI_AddStatusMessage(0, std::string(60, 'x').c_str()), 0);

    const std::string file = readFile("/var/tmp/StatusMsg");
    ASSERT_EQ(file.size(), 30U * 64);
    EXPECT_THAT(&file[0], MatchesRegex("[0-9]+ x{54}"));
    EXPECT_THAT(&file[64], MatchesRegex("[0-9]+ From the table"));
    EXPECT_THAT(&file[29 * 64], MatchesRegex("[0-9]+ message 1"));
}

TEST_F(PhrasesTest, AStatusMessageIsNotWrittenThroughALink)
{
    writeFile("/etc/kept", "secret");
    linkPath(STATUS_MSG_PATH, "/etc/kept");
    EXPECT_EQ(GUI_AddStatusMessage(0, "text"), -1);
    EXPECT_EQ(readFile("/etc/kept"), "secret");
}

TEST_F(PhrasesTest, StatusMessagesOfSeveralThreadsAreAllKept)
{
    const auto addTen = [] {
        for (int i = 0; i < 10; ++i)
            GUI_AddStatusMessage(0, "text");
    };
    std::thread other(addTen);
    addTen();
    other.join();
    EXPECT_EQ(readFile("/var/tmp/StatusMsg").size(), 20U * 64);
}

}  // namespace
