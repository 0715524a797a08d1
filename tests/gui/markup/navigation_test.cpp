#include "gui/markup/deck_store.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "lib5183/call_block.h"
#include "tests/support/browser_test.h"

using namespace testing;

namespace {

using ::Key;  // Not the matcher.
using NavigationTest = BrowserTest;

TEST_F(NavigationTest, AStoredCardIsFilledFromItsRequestAlsoAfterAnUntakenEvent)
{
    BTX_storeCard("test", "greeting", "<card><window><title>Hello &who;</title></window></card>");
    postRequest("card=greeting&amp;who=Ann");
    EXPECT_EQ(WIN_mainList().title, "Hello Ann");
    postRequest("event=UNKNOWN&amp;card=greeting&amp;who=Bob");
    postRequest("card=missing&amp;who=Eve");
    EXPECT_EQ(WIN_mainList().title, "Hello Bob");
}

TEST_F(NavigationTest, ARefusedRequestSaysWhyAndStartsNothing)
{
    const std::tuple<bool, std::string, std::string> cases[] = {
        {false, "skclog", "That key is not active here"},
        {true, "qxxml://", "URL not configured!"},
        {false, "QXXML://host/page", "That key is not active here"},
        {true, "qxxml://?name=KXP", "URL not configured!"},
        {true, "settings", "Settings access disabled!"},
    };
    const AppRef test = GUI_currentApp();
    for (const auto& [registered, target, reason] : cases) {
        SIG3_setRegisterOk(registered);
        postRequest("event=APP_REQUEST&amp;target=" + target);
        EXPECT_EQ(GUI_topPromptText(), reason) << target;
        EXPECT_EQ(GUI_currentApp(), test);
    }
}

TEST_F(NavigationTest, AReleasedApplicationTakesItsScreenKeysAndTimerAlong)
{
    const AppRef test = GUI_currentApp();
    postRequest("event=APP_REQUEST&amp;target=other");
    showCard(R"(<timer value="1" href="event=LATE"/><window>text</window>
        <keybindings><item>Key</item><item id="KEY_1" flags="S" onpick="event=ONE"/></keybindings>)");
    postRequest("event=APP_RELEASE");
    EXPECT_EQ(GUI_currentApp(), test);
    EXPECT_THAT(WIN_mainList().lines, IsEmpty());
    EXPECT_EQ(WIN_softKeyCount(), 0);
    takeEvents();
    tapKey(Key::Digit1);
    tickSeconds();
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(NavigationTest, ATransferEndsOneApplicationAndHandsItsActionToTheNext)
{
    postRequest("event=APP_TRANSFER&amp;target=other&amp;action=go");
    EXPECT_FALSE(GUI_findApp("test"));
    EXPECT_THAT(takeEvents(), IsSupersetOf({"APP_EXIT", "APP_INIT&action=go"}));
}

}  // namespace
