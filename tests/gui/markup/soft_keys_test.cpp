/*
 * Drives the soft keys, their menu and the talk key from markup to posted events. Each test shows
 * a card, presses keys, and then reads the events, the screen or the list of labels published in
 * the shared block. With more keys than fit on the screen, the second soft key opens a menu of all
 * but the first. Events pile up until takeEvents collects them, so one check may cover several key
 * sequences.
 */
#include "gui/markup/browser.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/markup/windows/talk_keys.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/shared_block.h"
#include "tests/support/browser_test.h"

using namespace testing;

namespace {

using ::Key;  // Not the matcher.
using SoftKeysTest = BrowserTest;

/// Shows soft keys "K1", "K2"... that post events of the same names.
void showSoftKeys(int count)
{
    std::string markup;
    for (int key = 1; key <= count; ++key)
        markup += "<item onpick=\"event=K" + std::to_string(key) + "\">K" + std::to_string(key) + "</item>";
    showCard("<keybindings>" + markup + "</keybindings>");
}

// Reads the labels back from the shared block as another reader would get them; each label is
// followed by a comma and a space, the last one too.
std::string publishedLabels()
{
    char labels[sizeof(GGuiVar::softKeyLabels)] = "";
    getGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, softKeyLabels), labels);
    return labels;
}

TEST_F(SoftKeysTest, AKeyLooksPressedAndActsWhenItIsReleased)
{
    showSoftKeys(2);
    keyDown(Key::SoftKey2);
    EXPECT_TRUE(showsPicture("softkey_pressed2.png", 98, 200, 10));
    EXPECT_THAT(takeEvents(), IsEmpty());
    keyUp(Key::SoftKey2);
    EXPECT_TRUE(showsPicture("softkey_idle2.png", 98, 200, 10));
    // A release without a press before it posts nothing, so K1 appears once, from the tap that
    // follows.
    keyUp(Key::SoftKey1);
    tapKey(Key::SoftKey1);
    EXPECT_THAT(takeEvents(), ElementsAre("K2", "K1"));
}

TEST_F(SoftKeysTest, TheMenuPicksByHighlightOrDigitAndLeavesNoTrace)
{
    showSoftKeys(4);
    const auto closed = screenBox({0, 0, 176, 220});
    tapKey(Key::SoftKey2);
    EXPECT_TRUE(showsPicture("softkeymenu_selection.png", 99, 140, 20));
    // The menu holds K2, K3 and K4. Up from the first entry wraps round to K4, Left and Star
    // change nothing, and Select picks.
    tapKeys({Key::Up, Key::Left, Key::Star, Key::Select});
    // Digit 7 has no entry and leaves the menu open; digit 2 then picks the second entry, K3. In
    // the next line a second press of the soft key closes the menu without an event.
    tapKeys({Key::SoftKey2, Key::Digit7, Key::Digit2});
    tapKeys({Key::SoftKey2, Key::SoftKey2});
    EXPECT_THAT(takeEvents(true), ElementsAre("K4", "K3"));
    EXPECT_EQ(screenBox({0, 0, 176, 220}), closed);
}

TEST_F(SoftKeysTest, TheMenuClosesOnHangingUpAndWhenLeftAlone)
{
    showSoftKeys(3);
    tapKeys({Key::SoftKey2, Key::OnHook});
    EXPECT_FALSE(WIN_isSoftKeyMenuOpen());
    EXPECT_THAT(takeEvents(true), ElementsAre("KEY_ONHOOK"));
    tapKey(Key::SoftKey2);
    // The menu is still open after 29 idle seconds and closes on the thirtieth.
    tickSeconds(29);
    EXPECT_TRUE(WIN_isSoftKeyMenuOpen());
    tickSeconds();
    EXPECT_FALSE(WIN_isSoftKeyMenuOpen());
}

TEST_F(SoftKeysTest, MoreTurnsThePagesOfALongMenu)
{
    showSoftKeys(11);
    EXPECT_EQ(publishedLabels(), "K1, K2, K3, K4, K5, K6, K7, K8, K9, More, More, K10, K11, ");
    // The first page holds K2 to K9 under digits 1 to 8 and More under 9. The second begins with a
    // More that leads back, so K10 is digit 2 and K11 digit 3.
    tapKeys({Key::SoftKey2, Key::Digit9, Key::Digit3});
    // Select takes the highlighted first entry of the second page, its More, and so returns to the
    // first page, where digit 8 is K9.
    tapKeys({Key::SoftKey2, Key::Digit9, Key::Select, Key::Digit8});
    showSoftKeys(25);
    tapKeys({Key::SoftKey2, Key::Up, Key::Digit9});
    EXPECT_THAT(takeEvents(), ElementsAre("K11", "K9", "K18"));
}

TEST_F(SoftKeysTest, AHeldDeleteKeyRepeats)
{
    showCard(R"(<keybindings><item onpick="event=KEY_DELETE">&lt;&lt;</item><item id="NULL"/></keybindings>)");
    EXPECT_EQ(publishedLabels(), "EditBack, NULL, ");
    keyDown(Key::SoftKey1);
    GUI_handleMessage(GUI_MSG_KEY_REPEAT, keyCode(Key::SoftKey1));
    keyUp(Key::SoftKey1);
    // This repeat arrives after the release, as a late message could, and must not bring a third
    // event.
    GUI_handleMessage(GUI_MSG_KEY_REPEAT, keyCode(Key::SoftKey1));
    settleBrowser();
    EXPECT_THAT(takeEvents(true), ElementsAre("KEY_DELETE", "KEY_DELETE"));
}

TEST_F(SoftKeysTest, ALabelThatDoesNotFitThePublishedListIsLeftOut)
{
    const std::string key = "<item>" + std::string(300, 'x') + "</item>";
    showCard("<keybindings>" + key + key + "<item>End</item></keybindings>");
    // The second long label no longer fits and is skipped whole, but the short one after it is
    // still added. An overflow therefore does not end the list.
    EXPECT_EQ(publishedLabels(), std::string(300, 'x') + ", End, ");
    EXPECT_THAT(logText(), HasSubstr("KeyBuffer overflow!"));
}

TEST_F(SoftKeysTest, AQueryParameterJoinsTheUrlOfTheOtherSideOncePerPress)
{
    const std::string url = "event=URL&amp;amp;url=http://host/page";
    const std::string parameter = "event=URL&amp;amp;url=QueryStringParam:id=7";
    // The URL and the parameter are tried both ways round: on the list item with the other on the
    // key, and the reverse.
    for (const auto& [item, key] : {std::pair{url, parameter}, {parameter, url}}) {
        showCard("<window><item type=\"menu\" onpick=\"" + item + "\">x</item></window><keybindings><item onpick=\"" +
                 key + "\">Go</item></keybindings>");
        // Two presses must give the same URL twice. Were the parameter added to the stored URL
        // instead of a copy, the second event would carry id=7 twice.
        tapKey(Key::SoftKey1, 2);
        EXPECT_THAT(takeEvents(), AllOf(SizeIs(2), Each("URL&url=http://host/page&id=7")));
    }
}

TEST_F(SoftKeysTest, SavedKeysComeBackOnce)
{
    showSoftKeys(2);
    WIN_saveSoftKeys();
    // The first restore brings back both saved keys. The second finds nothing saved, so the single
    // key just shown stays.
    for (const char* labels : {"K1, K2, ", "K1, "}) {
        showSoftKeys(1);
        WIN_restoreSoftKeys();
        settleBrowser();
        EXPECT_EQ(publishedLabels(), labels);
    }
}

TEST_F(SoftKeysTest, PushToTalkStandsInForThePagesTalkKey)
{
    showCard(R"(<keybindings><item onhilite="event=GO&amp;amp;url=RTPTx:1.2.3.4:5"
        onpick="event=END&amp;amp;url=RTPTx:Stop">Talk</item></keybindings>)");
    EXPECT_TRUE(WIN_isTalkKeyActive());
    tapKey(Key::PushToTalk);
    // The onhilite event goes out on the press and the onpick event on the release, so one tap
    // gives both in this order.
    EXPECT_THAT(takeEvents(), ElementsAre("GO&url=RTPTx:1.2.3.4:5", "END&url=RTPTx:Stop"));
    WIN_clearTalkKeys();
    showSoftKeys(2);
    tapKey(Key::PushToTalk);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

}  // namespace
