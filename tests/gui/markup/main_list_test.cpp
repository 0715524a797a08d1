#include "base/build_variant.h"
#include "gui/markup/windows/main_list.h"
#include "gui/runtime/timers.h"
#include "lib5183/call_block.h"
#include "lib5183/gui_messages.h"
#include "tests/support/browser_test.h"

using namespace testing;

namespace {

using ::Key;  // Not the matcher.
using MainListTest = BrowserTest;

// The y position of the first visible line. Further lines follow at steps of 20, so the seventh
// starts at kListTop + 6 * 20.
constexpr int kListTop = 43;

std::string items(int count, const std::string& attributes = "type=\"menu\"")
{
    std::string markup;
    for (int item = 1; item <= count; ++item) {
        const std::string number = std::to_string(item);
        // The attributes come before an onpick that is added here, so a caller must not pass one
        // of its own. The number in the event tells which item was picked.
        markup += "<item " + attributes + " onpick=\"event=PICK" + number + "\">Item " + number + "</item>";
    }
    return markup;
}

void showWindow(const std::string& content, const std::string& attributes = "")
{
    showCard("<window width=\"wide\" " + attributes + ">" + content + "</window>");
}

std::pair<int, int> highlightAndTop()
{
    return {WIN_listHighlight(), WIN_mainList().topLine};
}

bool showsIndicator(const std::string& name)
{
    return showsPicture("softkey_" + name + ".png", 78, 200);
}

TEST_F(MainListTest, EachPressMovesTheHighlightAndScrollsAtTheEdges)
{
    showWindow(items(12));
    // The second build shows both arrows even at the ends of the list; the other build shows the
    // one direction that is left.
    EXPECT_TRUE(showsIndicator(kSecondBuild ? "center_up-down" : "center_down"));
    tapKey(Key::Down, 7);
    EXPECT_THAT(highlightAndTop(), Pair(8, 1));
    EXPECT_TRUE(showsPicture("list_selection.png", 0, kListTop + 6 * 20, 20));
    EXPECT_TRUE(showsIndicator("center_up-down"));
    tapKey(Key::Down, 10);
    EXPECT_THAT(highlightAndTop(), Pair(12, 5));
    EXPECT_TRUE(showsIndicator(kSecondBuild ? "center_up-down" : "center_up"));
    tapKey(Key::Up, 7);
    EXPECT_THAT(highlightAndTop(), Pair(5, 4));
    tapKey(Key::Up, 10);
    EXPECT_THAT(highlightAndTop(), Pair(1, 0));
}

TEST_F(MainListTest, TextBetweenItemsScrollsByLinesAndTheHighlightFollowsAgain)
{
    std::string text;
    for (int line = 0; line < 10; ++line)
        text += "text<br/>";
    showWindow(items(1) + text + items(1), "onhilite=\"event=NONE\"");
    tapKey(Key::Down);
    EXPECT_THAT(highlightAndTop(), Pair(0, 1));
    EXPECT_THAT(takeEvents(), ElementsAre("NONE"));
    tapKey(Key::Down, 4);
    EXPECT_THAT(highlightAndTop(), Pair(2, 5));
    tapKey(Key::Up, 5);
    EXPECT_THAT(highlightAndTop(), Pair(1, 0));

    showWindow(text + "last");
    tapKey(Key::Down, 9);
    EXPECT_THAT(highlightAndTop(), Pair(0, 4));
}

TEST_F(MainListTest, DigitsPickAnItemAsSoonAsItsNumberIsCertain)
{
    struct Case {
        int items;
        // An initializer_list does not own its elements. They last for the call that lists them,
        // so a Case must not be kept beyond it.
        std::initializer_list<Key> keys;
        int tenths;
        std::vector<std::string> picked;
    };
    const auto check = [](const Case& c) {
        showWindow(items(c.items));
        tapKeys(c.keys);
        tickTenths(c.tenths);
        EXPECT_EQ(takeEvents(), c.picked) << c.items << " items, " << c.tenths << " tenths";
    };
    // With 9 items a 4 is certain at once. With 25, a 2 may still become 20 to 25, so it is picked
    // after 7 tenths and not yet after 6, while 20 is picked at once because no third digit could
    // fit. Numbers without an item pick nothing.
    check({9, {Key::Digit4}, 0, {"PICK4"}});
    check({9, {Key::Digit0}, 7, {}});
    check({3, {Key::Digit4}, 7, {}});
    check({25, {Key::Digit2, Key::Digit5}, 7, {"PICK25"}});
    check({25, {Key::Digit2, Key::Digit0}, 0, {"PICK20"}});
    check({25, {Key::Digit2, Key::Digit6}, 7, {}});
    check({25, {Key::Digit2}, 6, {}});
    check({25, {Key::Digit2}, 7, {"PICK2"}});
    EXPECT_FALSE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));

    // With the flag "-", a digit moves the highlight to the item but does not pick it.
    showWindow(items(5, R"(type="menu" flags="-")"));
    tapKey(Key::Digit3);
    EXPECT_EQ(WIN_listHighlight(), 3);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(MainListTest, AReloadedCardKeepsItsSelectionAndAnotherDoesNot)
{
    showWindow("<title>A</title>" + items(12));
    tapKey(Key::Down, 9);
    showWindow("<title>A</title>" + items(12));
    EXPECT_THAT(highlightAndTop(), Pair(10, 3));
    showWindow("<title>B</title><frame/>" + items(4));
    // The frame element keeps the selection in spite of the new title, and item 10 is capped to
    // the last of four items. The next card has neither the title nor the element and starts at
    // item 1.
    EXPECT_EQ(WIN_listHighlight(), 4);
    showWindow("<title>C</title>" + items(12));
    EXPECT_THAT(highlightAndTop(), Pair(1, 0));
}

TEST_F(MainListTest, APositionFromACardOrARequestIsCappedAndScrolledIntoView)
{
    showWindow(items(12), "highlight=\"9\"");
    EXPECT_THAT(highlightAndTop(), Pair(9, 2));
    postRequest("event=MENU_POS_200");
    // Positions beyond either end are moved to the nearest item: 200 becomes 12, and -7 becomes 1.
    EXPECT_THAT(highlightAndTop(), Pair(12, 5));
    postRequest("event=MENU_POS_-7");
    EXPECT_THAT(highlightAndTop(), Pair(1, 0));
}

TEST_F(MainListTest, AcceptPostsThePickWithTheItemsValueAndTheReason)
{
    showWindow(R"(<item type="menu" name="n" value="v" onpick="event=PICK">x</item>)");
    postRequest("event=KEY_ACCEPT&amp;reason=edit");
    // The order is fixed: the event of the item, then the reason of the request, then the item's
    // own name and value.
    EXPECT_THAT(takeEvents(), ElementsAre("PICK&reason=edit&n=v"));

    setCurrentCallState(CALL_STATE_RINGING);
    postRequest("event=KEY_ACCEPT&amp;reason=offhook");
    // Going off hook while a call rings answers with the key event in the first build, whereas the
    // second build still picks the item.
    EXPECT_THAT(takeEvents(true).back(), StartsWith(kSecondBuild ? "PICK" : "KEY_OFFHOOK"));
}

TEST_F(MainListTest, AFormSendsEveryFieldEncodedAlsoThoseNeverShown)
{
    showWindow(R"(<item type="input" name="a" onpick="event=URL"/><br/><br/><br/><br/><br/><br/><br/>
        <item type="input" name="b" value="x y"/>)");
    tapKeys({Key::Digit2, Key::Select});
    // One press of key 2 types "a". Field b lies below the visible lines and is sent all the same,
    // with its space encoded as %20.
    EXPECT_THAT(takeEvents(), ElementsAre("URL&a=a&b=x%20y"));
}

TEST_F(MainListTest, TheLineMenuOpensMovesPicksAndFolds)
{
    showWindow(R"(<item type="menu" onpick="event=CALL">Call</item>)" + items(3, "type=\"line\""), "linemenu=\"icon\"");
    EXPECT_TRUE(showsPicture("selected_line_short.png", 156, kListTop, 40));
    tapKeys({Key::Down, Key::Select, Key::Right});
    // After Right, the presses move within the line menu and stop at its third entry, in row 2.
    // After Left, Select reaches the Call item again.
    tapKey(Key::Down, 5);
    EXPECT_TRUE(showsPicture("selected_line_long.png", 78, kListTop + 2 * 20, 30));
    tapKeys({Key::Select, Key::Left, Key::Select});
    EXPECT_THAT(takeEvents(), ElementsAre("CALL", "PICK3", "CALL"));
    EXPECT_TRUE(showsPicture("selected_line_short.png", 156, kListTop + 2 * 20, 40));
}

TEST_F(MainListTest, AGrowingTallFieldScrollsIntoView)
{
    for (const auto& [length, top] : {std::pair{13, 1}, {14, 2}, {27, 4}}) {
        showWindow("<br/><br/><br/><br/><br/><br/><item type=\"input\" flags=\"NT\" value=\"" +
                   std::string(length, '1') + "\"/>");
        EXPECT_EQ(WIN_mainList().topLine, top) << length;
    }
}

TEST_F(MainListTest, AnEmptyWindowUncoversTheBackgroundExceptInACall)
{
    showCard(R"(<background><br/><br/><image href="homepage.png"/></background>)");
    const auto home = screenBox({0, 0, 176, 183});
    showWindow("<title>Title</title>" + items(3));
    EXPECT_NE(screenBox({0, 0, 176, 183}), home);

    setCurrentCallState(CALL_STATE_CONNECTED);
    setBasicView(1);
    showWindow("");
    // In a connected call the empty window shows this picture at the top of the list. The same
    // window in the idle state brings back the background pixel for pixel.
    EXPECT_TRUE(showsPicture("middle.png", 0, kListTop));
    setCurrentCallState(CALL_STATE_IDLE);
    showWindow("");
    EXPECT_EQ(screenBox({0, 0, 176, 183}), home);
}

TEST_F(MainListTest, BackgroundLinesStayAboveThePromptAndTheSoftKeys)
{
    // Rows 183 to 220 are recorded first, because two pictures one below the other must not spill
    // into them.
    const auto bottom = screenBox({0, 183, 176, 220});
    showCard(R"(<background><image href="homepage.png"/><image href="homepage.png"/></background>)");
    EXPECT_EQ(screenBox({0, 183, 176, 220}), bottom);
}

}  // namespace
