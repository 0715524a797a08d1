#include "gui/markup/controls/edit_field.h"

#include "gui/markup/application.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/runtime/timers.h"
#include "lib5183/gui_messages.h"
#include "tests/support/browser_test.h"

namespace {

constexpr Rect kList = {0, 43, 176, 183};

std::string input(const std::string& flags, const std::string& value = "", const std::string& more = R"(name="v")")
{
    return R"(<item type="input" onpick="event=DONE" flags=")" + flags + R"(" value=")" + value + "\" " + more + "/>";
}

void showFields(const std::string& items)
{
    showCard(R"(<window width="wide" highlight="no">)" + items + "</window>");
}

/// Digits, * and # are keys; "_" waits a second; "<", ">", "x", "d" and "c" are left, right and the three deletions.
void type(std::string_view keys)
{
    for (const char key : keys) {
        switch (key) {
        case '_': tickTenths(10); break;
        case '<': tapKey(Key::Left); break;
        case '>': tapKey(Key::Right); break;
        case 'x': postRequest("event=KEY_DELETE"); break;
        case 'd': postRequest("event=KEY_DEL_CUR"); break;
        case 'c': postRequest("event=KEY_CLEAR"); break;
        case 'N': postRequest("event=key_num"); break;
        case 'A': postRequest("event=KEY_ALPHA"); break;
        case '*': tapKey(Key::Star); break;
        case '#': tapKey(Key::Pound); break;
        default: tapKey(static_cast<Key>(key - '0'));
        }
    }
}

std::string_view stored(const char* name = "v")
{
    return KVL_text(GUI_currentApp().parameters(), name);
}

std::vector<Pixel> screenOf(const std::string& items, std::string_view keys = "")
{
    showFields(items);
    type(keys);
    return screenBox(kList);
}

int countOf(Colour colour, Rect box = kList)
{
    return static_cast<int>(std::ranges::count(screenBox(box), WIN_colourRgb565(colour)));
}

using EditFieldTest = BrowserTest;

TEST_F(EditFieldTest, KeysEditTheValue)
{
    const struct {
        const char *flags, *value, *keys, *expected;
    } cases[] = {
        {"AN", "", "222_", "c"},        {"AN", "", "23_", "ad"},         {"AN", "", "22222222_2_", "aa"},
        {"AN", "", "00_**_##_", " +?"}, {"A", "", "2_77_", "AQ"},        {"N", "", "122*#", "122*#"},
        {"N.", "1*", "2*3", "1.2.3"},   {"H", "", "2222_33*#1_", "2e1"}, {"NC", "89", "12", "1289"},
        {"NU", "89", "1x", "89"},       {"N", "123", "x", "12"},         {"N", "123", "<<<<x", "23"},
        {"N", "123", "<<d>9", "139"},   {"N", "123", "<c>>4", "124"},    {"AN", "", "2N2A2_", "a2A"},
        {"AN", "xy", "2x_", "xy"},      {"AN", "xy", "2<3_", "xyda"},    {"ANC", "xy", "2x_", "xy"},
        {"ANC", "xy", "2d_", "xy"},     {"AN", "", "2>2_", "aa"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.flags) + " " + each.keys);
        showFields(input(each.flags, each.value));
        type(each.keys);
        EXPECT_EQ(WIN_listItem(0)->value, each.expected);
        EXPECT_EQ(stored(), each.expected);
    }
}

TEST_F(EditFieldTest, APendingCharacterIsTakenByTimeByMovingOnAndByAccepting)
{
    showFields(input("AN") + input("AN", "", R"(name="w")"));
    type("2");
    tickTenths(9);
    EXPECT_EQ(stored(), "");
    tickTenths();
    EXPECT_EQ(stored(), "a");

    type("3");
    tapKey(Key::Down);
    type("44");
    takeEvents();
    postRequest("event=KEY_ACCEPT");
    EXPECT_THAT(takeEvents(), testing::ElementsAre("DONE&v=ad&w=h"));
}

TEST_F(EditFieldTest, RefusedKeysSayWhy)
{
    showFields(input("AN", "x", R"(name="v" maxlen="2")"));
    type("22");
    EXPECT_EQ(GUI_topPromptText(), "");
    type("3_");
    EXPECT_EQ(stored(), "xb");
    EXPECT_EQ(GUI_topPromptText(), "Maximum length reached!");

    showFields(input("N", "", R"(name="authstr")"));
    type("1*#2");
    EXPECT_EQ(stored("authstr"), "12");
    EXPECT_EQ(GUI_topPromptText(), "Invalid Information");
}

TEST_F(EditFieldTest, AFieldHoldsNoMoreThanItsLimitWhereverItsValueComesFrom)
{
    const std::string digits = "1234567890";
    const std::string lowDown = "<br/><br/><br/><br/><br/><br/><br/><br/><br/><br/><br/><br/>";
    const struct {
        std::string items, parameters, expected;
    } cases[] = {
        {input("N", digits, R"(name="v" maxlen="4")"), "", "1234"},
        {R"(<item type="input" onpick="event=DONE" maxlen="4" name="v" value="1234567890"/>)", "", "1234"},
        {input("N", "&phone;", R"(name="v" maxlen="4")"), "phone=" + digits, "1234"},
        {input("N", std::string(300, '7')), "", std::string(253, '7')},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.items);
        showCard(R"(<window width="wide" highlight="no">)" + each.items + "</window>", each.parameters);
        EXPECT_EQ(WIN_listItem(0)->value, each.expected);
        takeEvents();
        postRequest("event=KEY_ACCEPT");
        EXPECT_THAT(takeEvents(), testing::ElementsAre("DONE&v=" + each.expected));
    }

    showFields(lowDown + input("N", digits, R"(name="v" id="f" maxlen="4")"));
    EXPECT_EQ(WIN_listItem(0)->value, "1234") << "a field that has not been drawn";
    showCard(R"(<update><item id="f" name="v" value="567890"/></update>)");
    EXPECT_EQ(WIN_listItem(0)->value, "5678") << "a field that has not been drawn";
    showFields(lowDown + input("N", "", R"(name="v" id="f")"));
    showCard(R"(<update><item id="f" name="v" value=")" + std::string(300, '7') + R"("/></update>)");
    EXPECT_EQ(WIN_listItem(0)->value, std::string(253, '7')) << "a field without its own limit, not drawn";

    showFields(input("AN", "ab", R"(name="v" id="f" maxlen="4")"));
    showCard(R"(<update><item id="f" name="v" value="abcdefgh" onpick="event=DONE"/></update>)");
    type("2_");
    EXPECT_EQ(GUI_topPromptText(), "Maximum length reached!");
    takeEvents();
    postRequest("event=KEY_ACCEPT");
    EXPECT_THAT(takeEvents(), testing::ElementsAre("DONE&v=abcd"));
}

TEST_F(EditFieldTest, CursorShowsForSixTicksAndHidesForSix)
{
    for (const char* flags : {"N", "NT"}) {
        const auto shown = screenOf(input(flags, "12"));
        EXPECT_TRUE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
        for (int tick = 1; tick <= 12; ++tick) {
            tickTenths();
            EXPECT_EQ(screenBox(kList) == shown, tick < 6 || tick == 12) << flags << " " << tick;
        }
    }
    showFields(input("NE"));
    EXPECT_FALSE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
}

TEST_F(EditFieldTest, AMaskHidesAllButThePendingCharacter)
{
    EXPECT_TRUE(screenOf(input("AN*", "key"), "2") == screenOf(input("AN", "***"), "2"));
    EXPECT_TRUE(screenOf(input("AN*", "key"), "2_") == screenOf(input("AN", "****")));
    EXPECT_TRUE(screenOf(input("AN*T", "key")) == screenOf(input("ANT", "***")));
}

TEST_F(EditFieldTest, TheStripShowsBesideTheFieldWhileAKeyIsPending)
{
    screenOf(input("AN"), "22");
    EXPECT_GT(countOf(Colour::ForestGreen, {0, 63, 176, 83}), 50);
    type("_");
    EXPECT_EQ(countOf(Colour::ForestGreen), 0);

    screenOf("<br/><br/><br/><br/><br/><br/>" + input("AN"), "22");
    EXPECT_GT(countOf(Colour::ForestGreen, {0, 143, 176, 163}), 50);
}

TEST_F(EditFieldTest, TheStripCoversTheWholeLineItStandsOn)
{
    // That line holds the next field below, or near the bottom of the list the text above.
    const std::string next = input("N", "12345678901234", R"(name="w")");
    const std::string lines = "<br/><br/><br/><br/><br/>";
    const Rect below = {0, 63, 176, 83};
    const Rect above = {0, 143, 176, 163};
    for (const char* flags : {"A", "AN"}) {
        const auto stripLine = [&](const std::string& items, Rect line) {
            showFields(items);
            type("2");
            return screenBox(line);
        };
        EXPECT_TRUE(stripLine(input(flags) + next, below) == stripLine(input(flags) + "<br/>", below)) << flags;
        EXPECT_TRUE(stripLine(lines + "Number 2: 1234<br/>" + input(flags), above) ==
                    stripLine(lines + "<br/>" + input(flags), above))
            << flags;
    }
}

TEST_F(EditFieldTest, ALongValueScrollsWithTheCursor)
{
    const std::string zeros(30, '0');
    EXPECT_TRUE(screenOf(input("N", "1" + zeros)) == screenOf(input("N", "2" + zeros)));
    EXPECT_FALSE(screenOf(input("N", zeros + "1")) == screenOf(input("N", zeros + "2")));
    EXPECT_TRUE(screenOf(input("NC", zeros + "1")) == screenOf(input("NC", zeros + "2")));
    EXPECT_FALSE(screenOf(input("NC", "1" + zeros)) == screenOf(input("NC", "2" + zeros)));
}

TEST_F(EditFieldTest, EveryDigitOfALargeRowShows)
{
    const std::string twelve(12, '0');
    EXPECT_FALSE(screenOf(input("NT", twelve + "1")) == screenOf(input("NT", twelve + "2")));
    EXPECT_FALSE(screenOf(input("NT", twelve + "01")) == screenOf(input("NT", twelve + "02")));
}

TEST_F(EditFieldTest, AValueReplacedUnderThePendingCharacterIsLeftAlone)
{
    showFields(input("AN", "a long value", R"(name="v" id="f")"));
    type("2");
    showCard(R"(<update><item id="f" name="v" value="z"/></update>)");
    type("_3_");
    EXPECT_EQ(stored(), "zd");
}

TEST_F(EditFieldTest, MarkupCharactersFromARequestTakeTheirOwnWidth)
{
    EXPECT_TRUE(screenOf(input("AN", GUI_escapeValue("a&b<c>d"))) == screenOf(input("AN", "a&amp;b&lt;c&gt;d")));
}

}  // namespace
