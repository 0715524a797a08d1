#include "gui/markup/controls/controls.h"

#include "gui/markup/browser.h"
#include "gui/markup/controls/call_timer.h"
#include "gui/markup/controls/date_field.h"
#include "gui/markup/controls/icon.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/main_list.h"
#include "gui/pictures/image_cache.h"
#include "gui/runtime/date_format.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/timers.h"
#include "lib5183/gui_messages.h"
#include "tests/support/browser_test.h"

namespace {

constexpr Rect kList = {0, 43, 176, 183};

void showWindow(const std::string& content)
{
    showCard(R"(<window width="wide" highlight="no" delimit="no">)" + content + "</window>");
}

std::vector<Pixel> screenOf(const std::string& content)
{
    showWindow(content);
    return screenBox(kList);
}

void redrawList()
{
    GUI_markDirty(WindowId::MainList);
    settleBrowser();
}

int lengthOf(const ControlInstance* list)
{
    return list ? 1 + lengthOf(list->next) : 0;
}

/// Caches a picture whose pixels tell their place: the row times 256, plus the column, plus one.
void addNumberedPicture(std::string_view name, int width, int height)
{
    auto image = IMG_newImage(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            IMG_setPixel(*image, x, y, static_cast<Pixel>(y * 256 + x + 1));
    }
    IMG_addImage(name, std::move(image));
}

using ControlsTest = BrowserTest;

TEST_F(ControlsTest, InstancesAreReusedAndOutliveTheirReference)
{
    ControlLists& lists = WIN_window(WindowId::Slots).controls;
    const auto draw = [&](std::initializer_list<InlineCode> codes) {
        WIN_beginCardControls(lists);
        for (const InlineCode code : codes)
            WIN_placeControl(WIN_getRegion(RegionId::Base), Colour::Black, Colour::White, 0, 0, code);
        WIN_drawControls(lists);
    };
    const InlineCode moving = INL_icon(200, 2, 1);
    draw({moving, INL_item(InlineKind::Hyper, 0), InlineCode(static_cast<InlineKind>(0x90), 1, 1)});
    const ControlInstance* first = lists.current;
    EXPECT_EQ(lengthOf(first), 1);

    draw({moving, moving});
    EXPECT_EQ(lists.current, first);
    EXPECT_EQ(lengthOf(lists.current), 2);

    draw({});
    EXPECT_EQ(lengthOf(lists.previous), 2);
    WIN_updateFastTicker();
    EXPECT_TRUE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
    WIN_destroyControls(lists);
    EXPECT_FALSE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
}

TEST_F(ControlsTest, TextsThatReferToThemselvesEnd)
{
    showWindow(R"(<item type="menu">a&#128;&#132;&#128;&#128;&#128;&#133;&#128;&#128;</item>)"
               R"(<icon id="BT=1,b&#128;&#130;&#128;&#1;"/>)");
    EXPECT_EQ(WIN_measureControl(
                  INL_blinkingText(WIN_iconRegisterText("1,c" + std::string(INL_blinkingText(1)), WindowId::MainList))),
              WIN_charWidth('c'));
    tickTenths(3);
    EXPECT_EQ(lengthOf(WIN_window(WindowId::MainList).controls.current), WIN_listItem(0)->lastLine + 2)
        << "the lines of the item, and the icon";
}

TEST_F(ControlsTest, APictureShowsLineByLineWhereItIsAligned)
{
    addNumberedPicture("n.png", 40, 50);
    for (const auto& [align, x] : {std::pair("Left", 2), {"Center", 68}, {"Right", 136}}) {
        showWindow(R"(<image href="n.png" align=")" + std::string(align) + "\"/>");
        EXPECT_TRUE(showsPicture("n.png", x, 43)) << align;
    }
}

TEST_F(ControlsTest, AStripAdvancesByItsDelayAndKeepsItsFrameAcrossRedraws)
{
    addNumberedPicture("n.png", 30, 10);
    showWindow(R"(<icon id="n.png" nframe="3" delay="2"/>)");
    for (const int column : {0, 0, 10, 10, 20, 20, 0}) {
        EXPECT_EQ(screenPixel(2, 43), column + 1);
        redrawList();
        EXPECT_EQ(screenPixel(2, 43), column + 1);
        tickTenths();
    }
}

TEST_F(ControlsTest, AnIconKeepsToTheRowOfItsItemButNotOutsideItems)
{
    addNumberedPicture("tall.png", 24, 24);
    addNumberedPicture("cut.png", 24, 20);
    const auto items = [](const char* icon) {
        return screenOf(R"(<item type="menu"><icon id=")" + std::string(icon) +
                        R"("/>One</item><item type="menu">Two</item>)");
    };
    EXPECT_TRUE(items("tall.png") == items("cut.png"));
    showWindow(R"(<icon id="tall.png"/><br/><br/>)");  // a large picture beside a message, over blank lines
    EXPECT_EQ(screenPixel(2, 43 + 23), 23 * 256 + 1);
}

TEST_F(ControlsTest, TransparentFramesAndBlinkingTextsLeaveNoTrace)
{
    const auto empty = screenOf("<br/>");
    auto strip = IMG_newImage(2, 1, true);
    strip->pixels = {0, 0, 0, 0x00, 0xF8, 255};
    IMG_addImage("dot.png", std::move(strip));
    for (const char* icon : {R"(id="dot.png" nframe="2" delay="5")", R"(id="BT=5,Alarm")"}) {
        showWindow("<icon " + std::string(icon) + "/>");
        for (int tick = 0; tick < 20; ++tick, tickTenths())
            EXPECT_EQ(screenBox(kList) == empty, tick % 10 < 5) << icon << " " << tick;
    }
}

TEST_F(ControlsTest, BlinkingTextsShareEightSlots)
{
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(WIN_iconRegisterText(std::to_string(slot + 1) + ",text", WindowId::MainList), slot);
    EXPECT_EQ(WIN_iconRegisterText("4,text", WindowId::MainList), 3);
    EXPECT_EQ(WIN_iconRegisterText("4,other", WindowId::MainList), 0);
}

TEST_F(ControlsTest, ABlinkingTextThatWasNeverDrawnGivesUpItsSlot)
{
    const auto card = [](const std::string& text) {
        return R"(<card><window width="wide" highlight="no" delimit="no"><icon id="BT=5,)" + text +
               R"("/></window></card>)";
    };
    // Cards that follow one another before the screen is drawn: none of their texts is ever shown.
    for (int replaced = 0; replaced < 8; ++replaced)
        BTX_showCard(card("Lost" + std::to_string(replaced)).c_str(), nullptr);
    BTX_showCard(card("Ninth").c_str(), nullptr);
    settleBrowser();
    tickTenths(5);
    const auto blinking = screenBox(kList);
    EXPECT_TRUE(blinking == screenOf("Ninth"));
}

TEST_F(ControlsTest, ABlinkingTextKeepsItsSlotWhileAnotherWindowRefersToIt)
{
    const int slot = WIN_iconRegisterText("5,Alarm", WindowId::Background);  // a text that is yet to be drawn
    const int width = WIN_measureControl(INL_blinkingText(slot));
    showWindow(R"(<icon id="BT=5,Alarm"/>)");
    showWindow("<br/>");
    EXPECT_NE(WIN_iconRegisterText("5,Other", WindowId::MainList), slot);
    EXPECT_EQ(WIN_measureControl(INL_blinkingText(slot)), width);
    EXPECT_GT(width, 0);
}

TEST_F(ControlsTest, TheSliderButtonRisesWithTheValue)
{
    const ImageRecord& scale = *BMP_GetImageMapByURL("v_scale.png");
    const ImageRecord& button = *BMP_GetImageMapByURL("v_button.png");
    const int travel = scale.height - button.height;
    const int x = 40 - 2 * (button.width - scale.width) / 3;
    for (const auto& [value, drop] :
         {std::pair(0, travel), {30, 0}, {40, travel - travel / 2}, {120, travel - travel / 2}}) {
        showWindow(R"(&@40;<slider max="30" value=")" + std::to_string(value) + "\"/>");
        redrawList();
        EXPECT_TRUE(showsPicture("v_button.png", x, 53 + drop)) << value;
        EXPECT_EQ(WIN_window(WindowId::MainList).controls.previous, nullptr);
    }
}

TEST_F(ControlsTest, MenuItemsAreNumberedAndIndented)
{
    EXPECT_TRUE(screenOf(R"(<item type="menu">One<br/>more</item><item type="menu" flags="u">Two</item>)") ==
                screenOf("1&@21;One<br/>&@21;more<br/>Two<br/>"));
    EXPECT_TRUE(screenOf(R"(<item type="menu" flags="u"><font code="3">One<br/>more</font></item>)") ==
                screenOf(R"(<font code="3">One</font><br/><font code="3">more</font><br/>)"));
}

TEST_F(ControlsTest, TheLinePanelShowsIconsWhenFoldedAndTheEndsOfNamesWhenOpen)
{
    addNumberedPicture("n.png", 16, 16);
    const auto panel = [](const std::string& name) {
        showCard(R"(<window width="wide" linemenu="icon"><item type="menu">Call</item><item type="line">)" + name +
                 R"(<icon id="n.png"/></item></window>)");
        EXPECT_TRUE(showsPicture("n.png", 158, 43));
        tapKey(Key::Right);
        EXPECT_TRUE(showsPicture("n.png", 158, 43));
        return screenBox(kList);
    };
    EXPECT_TRUE(panel("A front desk 21") == panel("B front desk 21"));
    EXPECT_FALSE(panel("A front desk 21") == panel("A front desk 22"));
}

TEST_F(ControlsTest, TheCallTimerCountsMinutesAndThenHours)
{
    const auto expected = [](const char* text) {
        showWindow("<br/>");
        RegionRecord& list = WIN_getRegion(RegionId::List);
        WIN_drawPicture(2, 20, "timerbkgnd.png", list);
        WIN_drawText(text, Colour::MenuText, Colour::White, 2, 18, list);
        WIN_composeScreen();
        return screenBox(kList);
    };
    for (const auto& [seconds, text] : {std::pair(59, " 00:59"), {3725, " 01:02"}, {-100, " 00:00"}}) {
        const auto pixels = expected(text);
        showWindow(R"(<br/><calltimer callid="a" value="8:08"/>)");
        EXPECT_TRUE(waitFor([&, start = seconds] {  // again, should the clock turn over in between
            WIN_setCallTimerStart(WIN_parseCallTimerValue("a").value_or(CallTimerLookup{}).slot,
                                  GUI_currentTime() - start);
            tickSeconds();
            return screenBox(kList) == pixels;
        })) << text;
    }
}

TEST_F(ControlsTest, CallTimerSlotsFillFromTheLast)
{
    const auto slotOf = [](const std::string& name) {
        return WIN_parseCallTimerValue(name).value_or(CallTimerLookup{-1, false}).slot;
    };
    EXPECT_EQ(slotOf(""), -1);
    for (int call = 0; call < 24; ++call)
        EXPECT_EQ(slotOf(std::to_string(call) + " has a very long name"), 23 - call);
    EXPECT_EQ(slotOf("3 has a very long name"), 20);
    EXPECT_EQ(slotOf("one too many"), 0);
}

TEST_F(ControlsTest, AFixedDateShowsItsTimeAndAClockMovesOn)
{
    EXPECT_TRUE(screenOf(R"(<date form="M Y" value="1171500000"/>)") == screenOf(R"(<font code="2">Feb 2007</font>)"));

    const auto before = screenOf(R"(<time form="i:s"/>)");
    EXPECT_TRUE(waitFor([&] {
        tickSeconds();
        return screenBox(kList) != before;
    }));
}

TEST_F(ControlsTest, NewDateFieldsPassOverThoseInUse)
{
    const WindowRecord kept;
    const WindowRecord passing;
    const auto clock = WIN_dateRegister("H", std::nullopt, &kept);
    for (int i = 0; i < 200; ++i) {
        ASSERT_NE(WIN_dateRegister("d", 1, &passing), clock);
        WIN_dateUnregister(&passing);
    }
}

TEST(DateFormatTest, TemplatesAreFilled)
{
    const struct {
        const char* form;
        DateTimeFields time;
        const char* expected;
    } cases[] = {
        {"h:i a", {0, 5, 0}, "12:05 a"},      {"h:I:s A H", {9, 5, 13}, "01:05:09 P 13"},
        {"h a", {0, 0, 12}, "12 p"},          {"d M Y \\d D/m/y\\", {0, 0, 0, 3, 2, 2007}, "03 Feb 2007 d 03/02/07"},
        {"M", {0, 0, 0, 1, 13, 2007}, "Err"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(WIN_formatDateTime(each.form, each.time), each.expected);
    char small[6];
    EXPECT_EQ(WIN_formatDateTime("YYY", small, {.year = 2007}), "200720");
}

TEST(DateFormatTest, CalendarTimeAgreesWithTheCLibrary)
{
    for (std::time_t time = 0; time < INT32_MAX - 2000003; time += 2000003) {
        std::tm fields = {};
        ASSERT_EQ(WIN_mktime(*gmtime_r(&time, &fields)), time);
    }
    std::tm fields = {};
    fields.tm_year = 69;
    EXPECT_EQ(WIN_mktime(fields), -1);
    fields.tm_year = 100;
    fields.tm_mon = WIN_monthIndex("Err");
    EXPECT_EQ(WIN_mktime(fields), -1);
    EXPECT_EQ(WIN_monthIndex("dECember"), 11);
    EXPECT_EQ(WIN_monthIndex("De"), 0);
}

}  // namespace
