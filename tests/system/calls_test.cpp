/*
 * Takes calls through typing, ringing, answering, muting and hanging up, with keys on one side and
 * `phone.calls` as the far end on the other. The tests check the screen first and then, where it
 * matters, which events or audio requests were sent. The last one blocks the saving of a call list
 * to show that keys still work meanwhile.
 */
#include "base/text.h"
#include "lib5183/call_lists.h"
#include "tests/support/phone_icons.h"
#include "tests/support/phone_test.h"
#include "tests/support/stuck_file.h"

namespace {

class CallsTest : public PhoneTest {
protected:
    // Needs a booted phone. A failed ASSERT here ends only this helper, not the test that called
    // it.
    void ring()
    {
        phone.calls.ring("Ada Lane", "5550123");
        ASSERT_TRUE(shows("Ada Lane"));
    }

    void answer()
    {
        ring();
        pressSoftKey("Answer");
        ASSERT_TRUE(shows("In call"));
    }
};

TEST_F(CallsTest, ANumberIsTypedCorrectedDialledAndHungUp)
{
    boot();
    saveScreen("idle");
    type("55*#9");
    ASSERT_TRUE(shows("55*#9"));
    saveScreen("call-typing");
    // The second soft key deletes the last character, so 55*#9 is dialled as 55*#.
    press("soft2 offhook");
    ASSERT_TRUE(shows("In call"));
    EXPECT_EQ(phone.calls.call().number, "55*#");
    saveScreen("call-connected");
    press("onhook");
    EXPECT_TRUE(showsIdleScreen());
}

TEST_F(CallsTest, TheRingerIsSilencedWithoutLosingTheCall)
{
    boot();
    ring();
    saveScreen("call-ringing");
    press("voldown");
    EXPECT_TRUE(shows("Ringer Off!"));
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_RING_STOP));
    press("offhook");
    EXPECT_TRUE(shows("In call"));
    phone.calls.hangUp();
    EXPECT_TRUE(showsIdleScreen());
}

TEST_F(CallsTest, AnyKeyAnswersWhenThatIsSwitchedOn)
{
    phone.config.edit([](CfgSegment& config) { config.globalMode.anyKeyAnswer = 1; });
    boot();
    ring();
    press("5");
    EXPECT_TRUE(shows("In call"));
    // The key that answers must be used up by answering: no digit may reach call signalling.
    EXPECT_EQ(phone.calls.events.count(&CallEvent::code, SK_CODE_KEY_DIGIT), 0);
}

TEST_F(CallsTest, ACallInterruptsTheSettingsAndIsCountedWhenMissed)
{
    boot();
    press("down");
    ASSERT_TRUE(shows("Phone Settings"));
    ring();
    // The call ends without having been answered, which is what makes it count as missed.
    phone.calls.hangUp();
    EXPECT_TRUE(shows("1 New Missed Call"));
    saveScreen("call-missed");
}

TEST_F(CallsTest, TheOffHookKeyClosesTheApplicationOnTop)
{
    boot();
    press("down");
    ASSERT_TRUE(shows("Phone Settings"));
    press("offhook");
    EXPECT_TRUE(shows("New call"));
}

TEST_F(CallsTest, MuteAndSpeakerShowInTheStatusLine)
{
    boot();
    answer();
    press("mute speaker");
    EXPECT_TRUE(showsIcon("icon_mute.png"));
    EXPECT_TRUE(showsIcon("icon_speaker.png"));
    saveScreen("call-muted");
    press("mute speaker");
    EXPECT_TRUE(stopsShowingIcon("icon_mute.png"));
    EXPECT_TRUE(stopsShowingIcon("icon_speaker.png"));
}

TEST_F(CallsTest, ADoublePressOfSelectOpensTheCallStatistics)
{
    boot();
    answer();
    // A loaded machine may stretch one pair beyond the quarter second.
    ASSERT_TRUE(waitFor([&] {
        // `tap` does not settle, so the second press follows at once and the two can count as a
        // pair. The round is repeated until the call screen gives way.
        phone.keypad.tap(*SIM_findKey("select"));
        press("select");
        return !isShown("In call");
    }));
    EXPECT_TRUE(shows("Call Statistics"));
    pressSoftKey("Exit");
    EXPECT_TRUE(shows("In call"));
}

TEST_F(CallsTest, TheKeysAreAnsweredWhileCallSignallingIsSlowToSaveItsLists)
{
    constexpr int kCalls = 20;  // more than a page of lines
    boot();
    for (int i = 0; i < kCalls; ++i) {
        CallLogEntry call = {};
        copyText(call.parties[0].number, std::to_string(i));
        SIG3GUI_addToCidList(CALL_LIST_MISSED, &call);
    }
    StuckFile file(temporaryCallListFile("/etc/missedcalls.log"));
    ring();
    // Hanging up blocks until the list is saved, so it runs on its own thread while this one goes
    // on pressing keys. Waiting for the file to be full makes sure that the save is really stuck
    // before the key is tried.
    auto hangingUp = std::async(std::launch::async, [&] { phone.calls.hangUp(); });
    ASSERT_TRUE(waitFor([&] { return file.isFull(); }));

    // The call still rings until the save is done. No settling: call signalling has work that waits.
    phone.keypad.tap(*SIM_findKey("voldown"));
    EXPECT_TRUE(shows("Ringer Off!"));
    // Empties the file until `hangUp` returns; only then can the call end and the idle screen come
    // back.
    file.drainUntil(hangingUp);
    EXPECT_TRUE(showsIdleScreen());
}

}  // namespace
