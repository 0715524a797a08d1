// The keypad lock, special numbers, long presses and hidden sequences, from real key events.
#include "base/build_variant.h"
#include "base/text.h"
#include "lib5183/audio.h"
#include "lib5183/audio_protocol.h"
#include "lib5183/gui_block.h"
#include "tests/support/phone_test.h"

namespace {

class KeyHandlingTest : public PhoneTest {
protected:
    // Holds pound until the shared block reports the lock. The events are cleared after settling,
    // so that the codes sent by the holding itself are not counted by the test.
    void lockKeypad()
    {
        holdUntil("pound", [] { return GUI_getKeypadLockStatus() == 1; });
        settle();
        phone.calls.events.clear();
    }

    int callEvents(SkEventCode code) const { return phone.calls.events.count(&CallEvent::code, code); }

    // Joins the digits in the order in which they arrived, from both codes that can carry one.
    // They add up until the events are cleared.
    std::string digitsDialled() const
    {
        std::string digits;
        for (const CallEvent& event : phone.calls.events.all()) {
            if (event.code == SK_CODE_DIGIT || event.code == SK_CODE_KEY_DIGIT)
                digits += static_cast<char>(event.value);
        }
        return digits;
    }

    /// Sends the keys without a pause, so that no load on this machine can split the sequence.
    void typeQuickly(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
            phone.keypad.tap(*SIM_findKey(key));
        settle();
    }
};

TEST_F(KeyHandlingTest, HoldingPoundLocksTheKeypadUntilTheUserConfirms)
{
    boot();
    lockKeypad();
    EXPECT_TRUE(shows("Keypad Locked!"));
    saveScreen("keypad-locked");

    // Drops the tones that were requested before, so that the count below covers only keys pressed
    // under the lock.
    phone.audio.requests.clear();
    press("0 offhook down");
    ASSERT_TRUE(shows("Unlock the keypad?"));
    saveScreen("keypad-unlock");
    EXPECT_EQ(digitsDialled(), "") << "one 0 is not the special number 000";
    EXPECT_EQ(callEvents(SK_CODE_KEY_OFFHOOK), 0);
    EXPECT_EQ(phone.audio.requests.count(&AudioFrame::code, AUD_REQ_KEYPADTONE_START), 0);

    pressSoftKey("No");
    ASSERT_TRUE(showsIdleScreen());
    EXPECT_EQ(GUI_getKeypadLockStatus(), 1);

    // After the refusal the keypad is still locked, so another key brings the question back. The
    // down key at the end shows that keys work again once it is answered with Yes.
    press("5");
    pressSoftKey("Yes");
    EXPECT_TRUE(shows("Keypad Unlocked!"));
    press("down");
    EXPECT_TRUE(shows("Phone Settings"));
}

TEST_F(KeyHandlingTest, ALockedKeypadStillCallsASpecialNumber)
{
    boot();
    lockKeypad();
    // The 7 begins no special number and is dropped; the 9 after it starts the match, and only 911
    // reaches call signalling.
    typeQuickly({"7", "9", "1", "1"});
    press("offhook");
    EXPECT_EQ(digitsDialled(), "911");
    EXPECT_TRUE(waitFor([&] { return phone.calls.call().state != CALL_STATE_IDLE; }));
    EXPECT_EQ(phone.calls.call().number, "911");
    saveScreen("special-number");
}

TEST_F(KeyHandlingTest, ASpecialNumberIsGivenUpByAnotherKeyOrByWaiting)
{
    boot();
    lockKeypad();
    // The match is complete at 112 and its digits are sent. The 4 is not dialled but gives the
    // number up, which call signalling sees as one timeout.
    typeQuickly({"1", "1", "2", "4"});
    EXPECT_EQ(digitsDialled(), "112");
    EXPECT_EQ(callEvents(SK_CODE_TIMEOUT), 1);

    typeQuickly({"0", "0", "0"});
    // The events were not cleared in between, so the second number follows the first: 112 and then
    // 000. This time no key comes after it, and the second timeout has to come from waiting.
    EXPECT_EQ(digitsDialled(), "112000");
    EXPECT_TRUE(waitFor([&] { return callEvents(SK_CODE_TIMEOUT) == 2; }));
}

TEST_F(KeyHandlingTest, TheKeypadLocksByItself)
{
    phone.config.edit([](CfgSegment& config) { config.globalMode.keypadLockTimeout = 2; });
    boot();
    EXPECT_TRUE(waitFor([] { return GUI_getKeypadLockStatus() == 1; }));
}

TEST_F(KeyHandlingTest, HoldingStarTogglesVibrate)
{
    boot();
    holdUntil("star", [] { return isShown("Vibrate On!"); });
    EXPECT_NE(phone.config.read().globalMode.vibrateMode, 0);
    // The entry that ends in 1 must come before one that ends in 0, so what the key switches on is
    // switched off again.
    EXPECT_THAT(deviceJournal(), testing::ContainsRegex("/dev/TPS 21 1.*/dev/TPS 21 0"));
    ASSERT_TRUE(showsIdleScreen());
    saveScreen("vibrate-on");

    holdUntil("star", [] { return isShown("Vibrate Off!"); });
    EXPECT_EQ(phone.config.read().globalMode.vibrateMode, 0);
}

TEST_F(KeyHandlingTest, HoldingOneCallsVoiceMailOrOpensItsPage)
{
    boot();
    // No page for messages has been set by this test, so holding the key calls voice mail. Once an
    // address is set, the same key opens the page and the count of calls must stay at one.
    holdUntil("1", [&] { return callEvents(SK_CODE_CALLVM) == 1; });
    press("onhook");
    ASSERT_TRUE(showsIdleScreen());

    const std::string url = phone.web.publish("mail", "<NorvoIPPhoneText><Text>Two messages</Text></NorvoIPPhoneText>");
    phone.config.edit([&](CfgSegment& config) { fillField(config.urls.messages, url + "?a=<card&b=2"); });
    holdUntil("1", [] { return isShown("Two messages"); });
    // The dots stand for characters whose exact form does not matter here, such as the joining
    // sign before the name and whatever the angle bracket becomes in the request.
    EXPECT_THAT(phone.web.requests.all().back().target, testing::ContainsRegex("^/pages/mail.a=.*card&b=2.name=KXP"));
    EXPECT_EQ(callEvents(SK_CODE_CALLVM), 1);
}

TEST_F(KeyHandlingTest, ASequenceOnTheIdleScreenTogglesPreservingTheLog)
{
    boot();
    for (const int preserved : {1, 0}) {
        // The same sequence is typed in both rounds: the first has to switch the setting on and
        // the second has to switch it off again.
        typeQuickly({"pound", "star", "5", "star", "5", "star", "pound"});
        EXPECT_TRUE(shows(preserved ? "Preserve Syslog:Enabled" : "Preserve Syslog:Disabled"));
        EXPECT_EQ(phone.config.read().status.preserveSyslog, preserved);
    }
}

TEST_F(KeyHandlingTest, TheFactoryResetSequenceWorksOnlyInThePhoneSettings)
{
    boot();
    press("down");
    ASSERT_TRUE(shows("Phone Settings"));
    // The main menu only lists Phone Settings, and there the sequence must do nothing. The same
    // three keys are typed again after that entry has been opened.
    typeQuickly({"pound", "pound", "star"});
    EXPECT_FALSE(isShown("Start factory reset now?"));
    pick("Phone Settings");
    ASSERT_TRUE(shows("Sound Settings"));
    typeQuickly({"pound", "pound", "star"});
    EXPECT_TRUE(shows("Start factory reset now?"));
    saveScreen("factory-reset");
}

TEST_F(KeyHandlingTest, OnlyTheSecondBuildSoundsKeysWhileOffHook)
{
    boot();
    press("5");
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_KEYPADTONE_START));
    // Call signalling is stopped so that it cannot change the state that is written by hand on the
    // next line.
    phone.calls.stop();
    setCurrentCallState(CALL_STATE_OFF_HOOK);
    press("5");
    AUD_MT_Mute(0);  // a mark behind whatever the keys sent
    ASSERT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_MUTE));
    // The first key, pressed on hook, accounts for one tone in both builds. Requests arrive in
    // order, so once the mute has been seen, any tone for the second key has been counted too.
    EXPECT_EQ(phone.audio.requests.count(&AudioFrame::code, AUD_REQ_KEYPADTONE_START), kSecondBuild ? 2 : 1);
}

}  // namespace
