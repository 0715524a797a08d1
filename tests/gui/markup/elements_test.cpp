/*
 * Shows small cards and checks what each element leaves behind: the lines of the main list, the
 * item records, the soft key slots, the prompt, or the events that later key presses and timer
 * ticks produce. Inline elements end up inside the line text as four-byte codes that begin with
 * 0x80, which is why many expected strings are written as bytes. State carries over from one
 * showCard() to the next within a test, and several tests depend on that to see what survives a
 * card.
 */
#include "gui/markup/draw/text.h"
#include "gui/markup/elements/item_layout.h"
#include "gui/markup/windows/background.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "tests/support/browser_test.h"

using namespace testing;

namespace {

using ::Key;  // Not the matcher.
using ElementsTest = BrowserTest;

std::vector<std::string> listLines()
{
    std::vector<std::string> lines;
    // Each line is copied into a string of its own, so a result stays valid after the next card
    // replaces the list.
    for (int line = 0; line < WIN_mainList().lineCount; ++line)
        lines.emplace_back(WIN_mainList().lines.at(line).view());
    return lines;
}

std::string repeated(const std::string& text, int times)
{
    std::string all;
    while (times-- > 0)
        all += text;
    return all;
}

TEST_F(ElementsTest, TextWrapsBetweenWordsAtTheWindowsWidth)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    showCard("<window>" + text + "</window>");
    // The space at which a line breaks stays at its end, so joining the lines gives back the text.
    // Two breaks in a row leave an empty line.
    EXPECT_THAT(listLines(), ElementsAre("The quick brown fox ", "jumps over the lazy ", "dog"));
    showCard("<window width=\"wide\">" + text + "<br/><br/>End</window>");
    EXPECT_THAT(listLines(), ElementsAre("The quick brown fox jumps ", "over the lazy dog", "", "End"));
}

TEST_F(ElementsTest, ALongWordIsBrokenBetweenCharactersAndSurplusLinesOverwriteTheLast)
{
    showCard("<window>" + repeated("Ж", 30) + "</window>");
    std::string joined;
    for (const std::string& line : listLines()) {
        // The letter takes two bytes in UTF-8. A line that starts with a whole one, together with
        // the joined text below, shows that no break fell inside a character and none was lost.
        EXPECT_THAT(line, StartsWith("Ж"));
        EXPECT_LT(WIN_textWidth(line), kNarrowTextWidth);
        joined += line;
    }
    EXPECT_EQ(joined, repeated("Ж", 30));

    showCard("<window>" + repeated("x<br/>", 200) + "last</window>");
    // The list ends at 99 lines. Of the 201 lines here, the later ones overwrite the last, so
    // "last" is what remains there.
    EXPECT_THAT(listLines(), SizeIs(99));
    EXPECT_EQ(listLines().back(), "last");
}

TEST_F(ElementsTest, InlineElementsBecomeCodes)
{
    // The end of a font element adds a code of its own, also when the element is empty. In the
    // slider code the last two bytes are 0x80 plus value and maximum: 0x83 and 0x87 for 3 and 7.
    // The elements in the final case produce no code at all.
    const std::pair<std::string, std::string> cases[] = {
        {R"(<font fore="RED" back="#0000ff" code="1">a</font>)", "\x80\x80\x80\x0C\x80\x80\x81\x02\x80\x89\x81\x80"
                                                                 "a\x80\x80\x82\x80"},
        {R"(<font fore="no such" back=""/>)", "\x80\x80\x80\x0D\x80\x80\x82\x80"},
        {"<rj/><wrj/>", "\x80\x9C\x80\x80\x80\x9D\x80\x80"},
        {R"(<slider value="3" max="7"/>)", "\x80\x83\x83\x87"},
        {R"(<icon id="LTSPACE16"/>)", "\x80\x82\x83\x02"},
        {R"(<icon id="BT=5,Hello"/>)", "\x80\x82\x80\x01"},
        {R"(<calltimer callid="one" value="2:03"/>)", "\x80\x81\x97\x80"},
        {R"(<icon id="BLOCKED"/><date form="H" value=""/><calltimer value="1"/>)", ""},
    };
    for (const auto& [markup, codes] : cases) {
        // The full stop gives the window a line even where the markup yields nothing.
        showCard("<window width=\"wide\">" + markup + ".</window>");
        EXPECT_THAT(listLines(), ElementsAre(codes + ".")) << markup;
    }
}

TEST_F(ElementsTest, APictureTakesWholeLinesAndTextGoesOnBelowAWideOne)
{
    showCard(R"(<window width="wide">above<image href="middle.png"/>below</window>)");
    const auto lines = listLines();
    ASSERT_THAT(lines, SizeIs(9));
    EXPECT_EQ(lines.front(), "above");
    EXPECT_THAT(lines[7], AllOf(SizeIs(4), StartsWith("\x80\x87"), EndsWith("\x86")));
    EXPECT_EQ(lines.back(), "below");
}

TEST_F(ElementsTest, FlagLettersSetTheirBits)
{
    // The value 3 is a default, not a base: it applies when flags are absent or empty, while
    // "NPCT" gives 0x222 without bit 0. The same "-" sets 0x200000 on a menu item but not on an
    // input item.
    const std::pair<std::string, std::uint32_t> cases[] = {
        {R"(type="input" flags="")", 3},         {R"(type="input" flags="AN*")", 0x13},
        {R"(type="input" flags="NPCT")", 0x222}, {R"(type="input" flags="-.ehxDd")", 0x1C4C},
        {R"(type="menu" flags="-")", 0x200000},  {R"(type="input")", 3},
    };
    for (const auto& [attributes, flags] : cases) {
        showCard("<window><item " + attributes + ">x</item></window>");
        EXPECT_EQ(WIN_mainList().items.at(0)->flags, flags) << attributes;
    }
}

TEST_F(ElementsTest, ItemsTakeALineForEachSubLineAndEmptyOnesAreDropped)
{
    showCard(R"(<window>label<item type="menu">one<br/>two<br/> </item><item type="menu"> <font fore="RED"/></item>
        <item type="menu" hide="1">hidden</item><item>no type</item>Name:<item type="input"/></window>)");
    // The third byte of an item code is 0x80 plus the item's index, and the fourth 0x80 plus its
    // sub-line. The input field has index 1, because the blank, hidden and untyped items before it
    // were dropped and took no number.
    EXPECT_THAT(listLines(), ElementsAre("label", "\x80\x84\x80\x80", "\x80\x84\x80\x81", "Name:\x80\x85\x81\x80"));
    EXPECT_THAT(WIN_listItem(0), Pointee(AllOf(Field(&ListItem::firstLine, 1), Field(&ListItem::lastLine, 2))));

    showCard("<window>" + repeated("<item type=\"menu\">x</item>", 120) + "</window>");
    EXPECT_EQ(WIN_listItemCount(), 99);
}

TEST_F(ElementsTest, ItemTextIsBrokenCutOrLeftByTheLineMenuMode)
{
    const int width = WIN_textWidth("Alpha Bravo Ch");
    // With no line menu, the text is broken and the continuation indented by two spaces. The icon
    // menu cuts the sub-line and ends it in two dots, and the wide menu leaves it whole. The count
    // returned is that of the sub-lines in the result.
    const std::tuple<LineMenu, std::string, int> cases[] = {
        {LineMenu::None, "Alpha Bravo \n  Charlie\nDelta", 3},
        {LineMenu::Icon, "Alpha Bravo C..\nDelta", 2},
        {LineMenu::Wide, "Alpha Bravo Charlie\nDelta", 2},
    };
    for (const auto& [mode, laidOut, subLines] : cases) {
        // The layout rewrites its argument, so each mode needs a fresh copy.
        std::string text = "Alpha Bravo Charlie\nDelta";
        EXPECT_EQ(WIN_layOutItemText(text, width, mode), subLines);
        EXPECT_EQ(text, laidOut);
    }

    // Escape bytes take the room of the characters they are drawn as.
    std::string ampersands(6, '\x1F');
    EXPECT_EQ(WIN_layOutItemText(ampersands, WIN_textWidth("&&&&&")), 2);
    EXPECT_EQ(ampersands, "\x1F\x1F\x1F\x1F\x1F\n  \x1F");

    // No character fits into a width of 1, yet a sub-line still takes one. Fully broken, the 318
    // bytes would grow to 792, since each of the 158 breaks adds a line feed and two spaces; the
    // result has to stop at kMaxItemText.
    std::string unbreakable = repeated("Ж", 159);
    WIN_layOutItemText(unbreakable, 1);
    EXPECT_LE(unbreakable.size(), kMaxItemText);
    EXPECT_THAT(unbreakable, StartsWith("Ж\n  Ж\n"));
}

TEST_F(ElementsTest, ATitleKeepsOnlyThePiecesThatFitWhole)
{
    showCard("<window><title>" + std::string(60, 't') + "<font/>abcd</title></window>");
    // The font element splits the title into pieces. "abcd" no longer fits after the 60 letters,
    // so it is dropped entirely and not cut to its first letters.
    EXPECT_EQ(WIN_mainList().title, std::string(60, 't'));
}

TEST_F(ElementsTest, SetReachesLaterReferencesAndTheApplication)
{
    // A value set by the card replaces the one from the request, an empty value included, while c
    // keeps its request value. The new value is also stored in the application's parameters.
    showCard(R"(<set name="a" value="new"/><set name="b" value=""/><window>&a;|&b;|&c;</window>)", "a=old&b=1&c=2");
    EXPECT_THAT(listLines(), ElementsAre("new||2"));
    EXPECT_STREQ(KVL_get(GUI_currentApp().parameters(), "a"), "new");
}

TEST_F(ElementsTest, UpdateChangesListItemsAndSlotsById)
{
    showCard(R"(<window><item type="menu" id="m" onpick="event=OLD">old</item></window>
        <keybindings><item id="s" flags="S">old</item></keybindings>)");
    // Taken before the update, so that the comparison below shows the changed item was also
    // redrawn.
    const auto before = screenBox({0, 0, 176, 63});
    showCard(R"(<update><item id="m" onpick="event=NEW">new</item><item id="s">newer</item><item id="x"/></update>)");
    EXPECT_EQ(WIN_slots()[0]->text, "newer");
    EXPECT_NE(screenBox({0, 0, 176, 63}), before);
    tapKey(Key::Select);
    // Selecting the item posts the new event, so the update replaced the action along with the
    // text. The id x, which matches nothing, disturbs neither change.
    EXPECT_THAT(takeEvents(), ElementsAre("NEW"));
}

TEST_F(ElementsTest, OnlyStickyBindingsOutliveTheNextKeyCard)
{
    showCard(R"(<keybindings><item id="KEY_1" onpick="event=ONE"/><item id="KEY_2" flags="S" onpick="event=TWO"/>
        </keybindings>)");
    tapKeys({Key::Digit1, Key::Digit2});
    showCard("<keybindings/>");
    tapKeys({Key::Digit1, Key::Digit2});
    // After the second card, key 1 has lost its binding and reports its own name, while the
    // binding with the flag S still posts TWO.
    EXPECT_THAT(takeEvents(true), ElementsAre("ONE", "TWO", "KEY_1", "TWO"));
}

TEST_F(ElementsTest, TheCardTimerRunsOnAcrossCardsUntilATimerElementStopsIt)
{
    showCard(R"(<timer value="2" href="event=LATE"/>)");
    tickSeconds();
    showCard("<window>other</window>");
    EXPECT_THAT(takeEvents(), IsEmpty());
    tickSeconds(5);
    // The ticks run well past the two seconds, and LATE still comes once: the timer does not start
    // over.
    EXPECT_THAT(takeEvents(), ElementsAre("LATE"));

    showCard(R"(<timer value="2" href="event=LATE"/>)");
    showCard(R"(<timer value="0"/>)");
    tickSeconds(5);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(ElementsTest, AnInstructionLastsUntilTheNextCard)
{
    // The instruction is an attribute of the card element itself, so a complete card is passed
    // here.
    BTX_showCard(R"(<card insicon="12,2,icon_progress.png" instruction="Wait"/>)", nullptr);
    EXPECT_THAT(std::string(GUI_topPromptText()), AllOf(StartsWith("\x80\x82"), EndsWith("bWait")));
    showCard("");
    EXPECT_EQ(GUI_topPromptText(), "");
}

}  // namespace
