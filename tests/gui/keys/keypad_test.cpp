// The road from the keypad's events to the key messages on the GUI queue.
#include "gui/keys/keypad.h"
#include "gui/keys/long_press.h"
#include "gui/power/display_power.h"
#include "gui/program/gui_thread.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/threads/shared_blocks.h"
#include "lib5183/gui_block.h"
#include "tests/support/root_test.h"

#include <sstream>

namespace {

class KeypadTest : public RootTest {
protected:
    void SetUp() override
    {
        GUI_createSharedBlocks();
        GUI_openGuiQueue();
    }

    void TearDown() override
    {
        GUI_closeGuiQueue();
        GUI_flags().keyHighlightShown = false;  // as the flash would leave it
    }

    /// Plays steps: "+n" presses raw key n, "-n" releases it, "." lets the wait run out. Returns the messages sent.
    static std::string play(const std::string& steps)
    {
        KeypadReader reader;
        std::istringstream words(steps);
        for (std::string step; words >> step;) {
            if (step == ".")
                KEY_handleHoldTimeout(reader);
            else
                KEY_handleEvent(eventOf(std::stoi(step.substr(1)), step[0] == '+'), reader);
        }
        return messages();
    }

    static KeypadEvent eventOf(int raw, bool pressed)
    {
        if (raw == kHookSwitchRawKey)
            return {0, 0, kHookSwitchType, kHookSwitchCode, pressed};
        return {0, 0, 1, static_cast<std::uint16_t>(raw), pressed};
    }

    static std::string messages()
    {
        std::string text;
        while (const EvqMsgPtr frame = GUI_pollFrame(GUI_queue())) {
            const int kind = GUI_frameKind(*frame);
            text += kind == GUI_MSG_KEY_DOWN ? "down" : kind == GUI_MSG_KEY_UP ? "up" : "repeat";
            text += std::to_string(GUI_frameData(*frame).value_or(0)) + " ";
        }
        return text;
    }
};

TEST_F(KeypadTest, AKeyThatComesUpDuringTheFlashIsNoLongerHeld)
{
    GUI_checkLongPress(GUI_MSG_KEY_DOWN, Key::OnHook);
    GUI_flags().keyHighlightShown = true;
    KEY_postKeyAction(KeyAction::Up, std::ranges::find(kRawKeys, Key::OnHook) - kRawKeys.begin() + 1);
    GUI_handleWaitingMessages();
    for (int second = 0; second < 5; ++second)
        EXPECT_EQ(GUI_checkLongPress(kLongPressTick), LongPress::None);
}

TEST_F(KeypadTest, DebouncesRepeatsAndMapsKeys)
{
    const std::pair<const char*, const char*> cases[] = {
        {"+11 -11", "down10 up10 "},
        {"+10 . . . -10", "down0 repeat0 repeat0 up0 "},
        {"+5 +3 . -5 -3", "down3 up5 up3 "},
        {"+5 . +3 -3 -5", "down5 up5 "},
        {"+5 . +28 -28 -5", "down5 down28 up28 up5 "},
        {"+18 -18 +27 -27", "down40 up40 down29 up29 "},
        {"-4 +0 +33 -33", ""},
        {"+4 -0 . -4", "down4 up4 "},
    };
    for (const auto& [steps, expected] : cases)
        EXPECT_EQ(play(steps), expected) << steps;
}

TEST_F(KeypadTest, RepeatsSlowlyTwiceAndThenFast)
{
    KeypadReader reader{1, 0};
    for (const auto wait : {750ms, 750ms, 150ms, 150ms})
        EXPECT_EQ(KEY_handleHoldTimeout(reader), wait);
}

TEST_F(KeypadTest, OnADarkDisplayOnlyKeysThatWorkBlindAct)
{
    const struct {
        bool locked;
        const char *steps, *expected;
    } cases[] = {
        {false, "+13 .", ""}, {false, "+7 .", "down7 "}, {false, "+19 .", "down41 "}, {true, "+13 .", "down18 "}};
    for (const auto& [locked, steps, expected] : cases) {
        GUI_setKeypadLock(locked);
        GUI_setDisplayPower(DisplayPower::Off);
        EXPECT_EQ(play(steps), expected) << steps;
        EXPECT_FALSE(GUI_isDisplayOff());
        EXPECT_EQ(GUI_flags().lockedAtWake, locked);
    }
}

TEST_F(KeypadTest, TheKeyThatIsDueFirstSetsThePace)
{
    TimedKey held[] = {{1, 900'000}, {4, 600'000}};
    timeval total{1, 500'000};
    EXPECT_EQ(KEY_resetFirstKey(held, total), 4U);
    EXPECT_EQ(held[0].remainingUs, 300'000U);
    EXPECT_TRUE(total.tv_sec == 2 && total.tv_usec == 100'000);
}

}  // namespace
