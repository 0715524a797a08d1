/*
 * Checks which message wins the prompt line when several want it, and for how long. Messages are
 * set through the GUI calls, time passes only through tickSeconds, and the outcome is read either
 * as the top text or as the pixels of the line. Comparing pixels also covers a list's own prompt
 * and the icons, which the top text alone would not show.
 */
#include "gui/markup/browser.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/program/gui_thread.h"
#include "gui/runtime/timers.h"
#include "tests/support/browser_test.h"

using namespace testing;

namespace {

using PromptTest = BrowserTest;

// Waiting redraws are handled first, as the pixels would otherwise still show the previous prompt.
std::vector<Pixel> promptLine()
{
    settleBrowser();
    return screenBox({0, 183, 176, 200});
}

TEST_F(PromptTest, TheHighestKindShowsAndANewMessageReplacesItsOwnKind)
{
    GUI_setInstructionText(5, "instruction");
    GUI_setStatusText("A");
    GUI_setStatusText("B");
    GUI_setPromptText("card");
    EXPECT_EQ(GUI_topPromptText(), "instruction");
    // An empty text under another number, 0x10000, leaves the instruction standing; the same call
    // with 0 takes it away and uncovers the status.
    GUI_setInstructionText(0x10000, {});
    EXPECT_EQ(GUI_topPromptText(), "instruction");
    GUI_setInstructionText(0, {});
    EXPECT_EQ(GUI_topPromptText(), "B");
    GUI_clearStatusText();
    EXPECT_EQ(GUI_topPromptText(), "card");
}

TEST_F(PromptTest, TimedPromptsTakeTurnsAndARepeatDoesNotProlongOne)
{
    GUI_setStatusText("status");
    GUI_showTimedPrompt(1, 2, "first");
    GUI_showTimedPrompt(2, 1, "second");
    std::vector<std::string> shown;
    for (int second = 0; second < 4; ++second) {
        // The repeat comes when "first" has one of its two seconds left. Were its time restarted,
        // it would still show at second 2, where "second" is due.
        if (second == 1)
            GUI_showTimedPrompt(1, 2, "first");
        shown.emplace_back(GUI_topPromptText());
        tickSeconds();
    }
    EXPECT_THAT(shown, ElementsAre("first", "first", "second", "status"));
}

TEST_F(PromptTest, AFullStackDropsTheNewMessageAndALongTextIsCut)
{
    for (int id = 1; id <= 21; ++id)
        GUI_showTimedPrompt(id, 1, std::to_string(id));
    // Each message lasts one second, so after 19 ticks the twentieth shows. One more tick leaves
    // nothing, which proves that message 21 was never queued.
    tickSeconds(19);
    EXPECT_EQ(GUI_topPromptText(), "20");
    tickSeconds();
    EXPECT_EQ(GUI_topPromptText(), "");
    GUI_setStatusText(std::string(300, 'x'));
    EXPECT_EQ(GUI_topPromptText().size(), 95U);
}

TEST_F(PromptTest, AListsOwnPromptHidesTheStatusAndGivesWayToANotice)
{
    GUI_setStatusText("Status");
    const auto status = promptLine();
    showCard("<window><prompt>Choose</prompt>text</window>");
    const auto own = promptLine();
    EXPECT_NE(own, status);
    // The notice has the same text as the status, so the saved pixels of the status line serve to
    // recognise it. It is gone after three seconds.
    GUI_showNotice("Status");
    EXPECT_EQ(promptLine(), status);
    tickSeconds(3);
    EXPECT_EQ(promptLine(), own);
    showCard("<window>text</window>");
    EXPECT_EQ(promptLine(), status);
}

TEST_F(PromptTest, IconsAreDrawnFromTheSecondOnAndAnimateOnlyWhileShown)
{
    const auto lineWithIcon = [](int icon) {
        GUI_pushPrompt(PromptKind::Status, icon, 0, 0, icon, "Text");
        return promptLine();
    };
    const auto plain = lineWithIcon(0);
    EXPECT_EQ(lineWithIcon(1), plain);
    EXPECT_NE(lineWithIcon(5), plain);
    EXPECT_TRUE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
    // Icon 200 draws nothing, and replacing the animated icon with it must also stop the ticker
    // that icon 5 had started.
    EXPECT_EQ(lineWithIcon(200), plain);
    EXPECT_FALSE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
}

TEST_F(PromptTest, NoRedrawAsksForAnother)
{
    showCard("<window><prompt>Choose</prompt>text</window>");
    for (const WindowId window : {WindowId::Background, WindowId::SoftKeys, WindowId::MainList, WindowId::Prompt}) {
        GUI_markDirty(window);
        // The count of 1 is the redraw itself; a window that marked something dirty while drawing
        // would raise it.
        EXPECT_EQ(GUI_handleWaitingMessages(), 1);
    }
}

}  // namespace
