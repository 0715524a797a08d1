// Switching off and on, the charging display between the two, and the screen saver.
#include "base/build_variant.h"
#include "base/scope.h"
#include "base/text.h"
#include "gui/threads/screen_owner.h"
#include "lib5183/audio_protocol.h"
#include "lib5183/call_events.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/push_relay.h"
#include "lib5183/shared_block.h"
#include "platform/devices.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "tests/support/browser_test.h"
#include "tests/support/phone_activity.h"
#include "tests/support/phone_test.h"
#include "tests/support/scripted_server.h"
#include "tests/support/xml_objects.h"

#include <fcntl.h>
#include <future>
#include <sys/stat.h>

namespace {

using testing::HasSubstr;

class PowerTest : public PhoneTest {
protected:
    static bool isBatteryShown(int frame)
    {
        return showsPicture("bigcharging_" + std::to_string(frame) + ".png", 66, 63);
    }
    // Compares only the first pixel of the screen, whatever picture of the battery is being shown.
    static bool isChargingDisplayShown() { return SIM_readScreen().front() == 0x3186; }
    /// Whether a thread of gui reads the pushes, as the relay finds out before it sends one.
    static bool arePushesRead()
    {
        // Opening a pipe for writing without blocking fails at once when nobody has it open for
        // reading, and also when it does not exist. A valid descriptor therefore means there is a
        // reader.
        const UniqueFd pipe(plat_open(PUSH_REQUEST_PATH, O_WRONLY | O_NONBLOCK));
        return pipe.get() >= 0;
    }

    int initCommands(InitEvent event) const { return phone.init.commands.count(&InitCmd::event, event); }

    // The charger is connected before gui starts, so that it is already there when gui decides
    // what to show. A failed assertion in this helper or in the two below ends only the helper,
    // not the test that called it.
    void bootOnCharger()
    {
        phone.accessories.connect(Accessory::Charger, true);
        phone.boot(guiCommand(), true);
        ASSERT_TRUE(waitFor(isChargingDisplayShown));
    }

    void switchOff()
    {
        // Lets go of the key at the first sign of switching off. The shutdown picture may come
        // before the charging display, so the display is waited for separately.
        holdUntil("onhook", [] { return showsPicture("shutdown.png", 0, 0) || isChargingDisplayShown(); });
        ASSERT_TRUE(waitFor(isChargingDisplayShown));
    }

    void switchOn()
    {
        holdUntil("onhook", [] { return !isChargingDisplayShown(); });
        ASSERT_TRUE(showsIdleScreen());
    }

    // The number of threads and of open descriptors of the gui process, taken together so that a
    // leak of either shows as a difference.
    std::pair<int, int> threadsAndDescriptors() const
    {
        return {countProcessEntries(phone.init.guiPid(), "task"), countProcessEntries(phone.init.guiPid(), "fd")};
    }

    static int displayState()
    {
        std::uint8_t state = 0;
        getGGuiVarVal(FIELD_BYTE, offsetof(GGuiVar, displayState), &state);
        return state;
    }
};

TEST_F(PowerTest, WithoutAChargerThePowerKeyShutsTheTelephoneDown)
{
    boot();
    // The process itself has to end here. Its last picture stays on the screen, so it can still be
    // checked afterwards.
    holdUntil("onhook", [&] { return phone.init.guiPid() == 0; });
    EXPECT_THAT(logText(), HasSubstr("Phone shut down"));
    EXPECT_TRUE(showsPicture("shutdown.png", 0, 0));
}

TEST_F(PowerTest, TheChargingDisplayFollowsTheCharger)
{
    bootOnCharger();
    // Waiting for 3, then 4, then 3 again shows that the pictures keep alternating and do not stop
    // at the last one.
    for (const int frame : {3, 4, 3})
        EXPECT_TRUE(waitFor([frame] { return isBatteryShown(frame); })) << frame;
    saveScreen("charging");

    phone.accessories.setChargingStatus(CHARGING_STATUS_FAULT);
    EXPECT_TRUE(waitFor([] { return showsPicture("bigcharging_bad.png", 56, 54); }));
    saveScreen("charging-fault");

    phone.accessories.setChargingStatus(CHARGING_STATUS_FULL);
    EXPECT_TRUE(waitFor([] { return isBatteryShown(4); }));
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_PLAY_TONE_FILE));
    EXPECT_THAT(logText(), testing::Not(HasSubstr("Fully Charged"))) << "the charging display owns the LED";

    phone.init.powerOff();
    EXPECT_TRUE(isBatteryShown(4)) << "a telephone that is off shows no shutdown picture";
}

TEST_F(PowerTest, OnlyHoldingThePowerKeySwitchesOn)
{
    bootOnCharger();
    // Several short presses, a press released at once and a run of messages in the queue must not
    // add up to one long press.
    press("onhook onhook onhook onhook 5");
    phone.keypad.press(*SIM_findKey("onhook"));
    phone.keypad.release(*SIM_findKey("onhook"));
    for (int count = 0; count < 5; ++count) {
        const std::int32_t words[] = {GUI_MSG_PARAMETER_LIST, 40};
        fifoNameSend(GUI_QUEUE_PATH, GUI_MSG_PARAMETER_LIST, 2, words, 0);
    }
    settle();
    EXPECT_TRUE(isChargingDisplayShown());
    // The marker for the charging display is left by the primary build only. After switching on it
    // must be gone in either build, with the marker of gui in its place.
    EXPECT_EQ(fileExists(kChargingMarker), !kSecondBuild);

    switchOn();
    EXPECT_EQ(initCommands(INIT_EVENT_POWER_ON_KEY), 1);
    EXPECT_THAT(logText(), HasSubstr("sysstart tone"));
    EXPECT_TRUE(fileExists(kGuiMarker) && !fileExists(kChargingMarker));

    // The same start as in bootOnCharger, with the charger still connected. This time it has to
    // lead to the idle screen.
    phone.boot(guiCommand(), true);
    EXPECT_TRUE(showsIdleScreen()) << "a restarted gui remembers that the telephone is on";
}

TEST_F(PowerTest, ATelephoneSwitchedOnStaysOnWhenTheChargerIsPulledAtOnce)
{
    bootOnCharger();
    holdUntil("onhook", [] { return !isChargingDisplayShown(); });
    // The init process reads its queue in its own time, so the test waits for it; it must not take the start
    // tone's pause of two seconds, during which the user may already pull the charger.
    const auto switchedOn = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return initCommands(INIT_EVENT_POWER_ON_KEY) == 1; }));
    EXPECT_LT(std::chrono::steady_clock::now() - switchedOn, 1s) << "told only after the start tone";
    // The charger goes away right after switching on. A process that is still there and a single
    // report of the key show that this neither shut the telephone down nor started it a second
    // time.
    phone.connect(Accessory::Charger, false);
    EXPECT_TRUE(showsIdleScreen());
    EXPECT_NE(phone.init.guiPid(), 0);
    EXPECT_EQ(initCommands(INIT_EVENT_POWER_ON_KEY), 1);
}

TEST_F(PowerTest, WithoutABootReasonOnlyTheSecondBuildAssumesTheCharger)
{
    // Removes the entry that tells gui why the telephone was started. The second build then shows
    // the charging display, the primary build the idle screen.
    plat_unlink(kCookieEntry);
    phone.boot(guiCommand());
    EXPECT_TRUE(waitFor([] { return kSecondBuild ? isChargingDisplayShown() : isShown("Redial"); }));
}

TEST_F(PowerTest, TwentyCyclesLeaveAWorkingTelephoneOfTheSameSize)
{
    constexpr int kCycles = 20;
    // Has no reply prepared until the end of the test, so each fetch during the cycles is left
    // hanging.
    ScriptedServer silent;
    phone.config.edit([&](CfgSegment& config) { fillField(config.urls.services, silent.url("/services")); });
    phone.connect(Accessory::Charger, true);
    boot();
    switchOff();
    switchOn();
    // Measured after one full cycle, so that what is created once and then kept does not look like
    // a leak.
    const auto size = threadsAndDescriptors();

    // Runs cycles 1 to 19, which makes twenty with the one above. The loop stops at the first
    // failure, since the helpers cannot end the test themselves.
    for (int cycle = 1; cycle < kCycles && !HasFailure(); ++cycle) {
        // The remainder picks what is going on when the telephone is switched off: cycles 1, 6, 11
        // and 16 leave a fetch open, 2, 7, 12 and 17 a menu, and 3, 8, 13 and 18 push objects from
        // another thread at the same time. The other cycles switch off from the idle screen.
        if (cycle % 5 == 1)
            press("left");  // a fetch that is never answered
        if (cycle % 5 == 2)
            press("down");
        std::future<void> pushing;
        if (cycle % 5 == 3)
            pushing = std::async(std::launch::async, [&] {
                // Ends by itself once the charging display is up, or when gui is gone, so waiting
                // for this thread after switching off cannot last for ever.
                while (!isChargingDisplayShown() && phone.init.guiPid() != 0)
                    phone.web.push("<NorvoIPPhoneText><Text>Pushed</Text></NorvoIPPhoneText>");
            });
        switchOff();
        if (pushing.valid()) {
            pushing.wait();
            EXPECT_NE(phone.web.push(textObject("Pushed while off")).result, PUSH_RESULT_OK);
        }
        switchOn();
    }

    // The init process may be behind with its queue, so the test first waits for at least twenty
    // reports. The exact counts that follow would then show one too many.
    EXPECT_TRUE(waitFor([&] { return initCommands(INIT_EVENT_POWER_ON_KEY) >= kCycles; }));
    EXPECT_EQ(initCommands(INIT_EVENT_POWER_DOWN_KEY), kCycles);
    EXPECT_EQ(initCommands(INIT_EVENT_POWER_ON_KEY), kCycles);
    silent.reply("/services", httpOk("<NorvoIPPhoneText><Text>Still working</Text></NorvoIPPhoneText>"));
    press("left");
    EXPECT_TRUE(shows("Still working"));
    // Threads and descriptors of the last cycle may still be going away, so the size is awaited
    // rather than compared once.
    EXPECT_TRUE(waitFor([&] { return threadsAndDescriptors() == size; }))
        << testing::PrintToString(size) << " became " << testing::PrintToString(threadsAndDescriptors());
    EXPECT_EQ(phone.web.push("<NorvoIPPhoneText><Text>Pushed again</Text></NorvoIPPhoneText>").result, 0);
    EXPECT_TRUE(shows("Pushed again"));

    const std::string log = logText();
    int endedThreads = 0;
    // Starts each search one character after the last match, so every entry is counted once. The
    // second build ends four threads each time it switches off, 80 in all.
    for (std::size_t place = 0; (place = log.find("SIGUSR1=>pid", place)) != std::string::npos; ++place)
        ++endedThreads;
    EXPECT_EQ(endedThreads, kSecondBuild ? 4 * kCycles : 0);
}

TEST_F(PowerTest, NothingPushedWhileOnTheChargerActsOnceTheTelephoneIsOn)
{
    // One item for sound, one for dialling and one for restarting, each of which would leave a
    // trace of its own: a ring request, an autodial event or an exit seen by init.
    const std::string items = executeItem("Play:a.raw", 1) + executeItem("Dial:2001") + executeItem("Init:Restart", 2);
    const auto busy = [](const std::string& url) {
        return "\t<ResponseItem Status=\"1\" Data=\"Busy\" URL=\"" + url + "\"/>\r\n";
    };
    // The answer expected from the primary build: the object itself is accepted, but every item in
    // it is refused as busy, in the order in which the items were sent.
    const std::string refusal = "<?xml version=\"1.0\"?>\r\n<NorvoIPPhoneResponse>\r\n" + busy("Play:a.raw") +
                                busy("Dial:2001") + busy("Init:Restart") + "</NorvoIPPhoneResponse>\r\n";
    bootOnCharger();
    if constexpr (!kSecondBuild) {
        // Without this wait the first push could come before the pipe has a reader and get no
        // answer.
        ASSERT_TRUE(waitFor(arePushesRead)) << "the push thread starts with the charging display";
    }
    // The second round starts from the switchOff at the end of the first, so both ways to the
    // charging display are covered.
    for (const char* since : {"booted on the charger", "switched off onto it"}) {
        SCOPED_TRACE(since);
        const auto start = std::chrono::steady_clock::now();
        const PushAnswer execute = phone.web.push(executeObject(items));
        const PushAnswer text = phone.web.push(textObject("Pushed while off"));
        const PushAnswer shot = phone.web.relay("Screenshot", "demo", "demo");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "each is answered at once";
        if constexpr (kSecondBuild) {
            // No thread reads the pushes until the telephone is on.
            for (const PushAnswer& answer : {execute, text, shot})
                EXPECT_EQ(answer.result, PUSH_RESULT_NO_ANSWER);
        } else {
            EXPECT_EQ(execute.result, PUSH_RESULT_OK);
            EXPECT_EQ(execute.body, refusal);
            EXPECT_EQ(text.result, PUSH_RESULT_NO_ANSWER) << "it was not shown";
            EXPECT_EQ(shot.result, PUSH_RESULT_OK);
            // The battery may have moved on by a picture since.
            EXPECT_LT(pixelsUnlikeTheScreen(shot.body), kDisplayWidth * kDisplayHeight / 10) << "the charging display";
        }
        settle();
        EXPECT_TRUE(isChargingDisplayShown());

        holdUntil("onhook", [] { return !isChargingDisplayShown(); });
        ASSERT_TRUE(showsIdleScreen());
        EXPECT_EQ(phone.web.push(textObject("After")).result, PUSH_RESULT_OK);
        ASSERT_TRUE(shows("After"));
        EXPECT_EQ(phone.audio.requests.count(&AudioFrame::code, AUD_REQ_RING_PLAY), 0);
        EXPECT_EQ(phone.calls.events.count(&CallEvent::code, SK_CODE_AUTODIAL), 0);
        EXPECT_THAT(phone.init.exits.all(), testing::IsEmpty());
        switchOff();
    }
}

TEST_F(PowerTest, WhileOffNoOtherProcessCanTakeWhatIsPushed)
{
    enum Stranger { kNothing, kNotAnotherUser, kMadeItsOwnPipe, kReadsThePipe };
    openToEveryone("/var/tmp");
    bootOnCharger();
    for (const char* since : {"booted on the charger", "switched off onto it"}) {
        SCOPED_TRACE(since);
        // A process of another user tries to put a pipe of its own at the name, or else to read the one there.
        const pid_t stranger = forkChild([] {
            if (!becomeAnotherUser())
                return kNotAnotherUser;
            if (mkfifo(plat_path(PUSH_REQUEST_PATH).text, 0666) == 0)
                return kMadeItsOwnPipe;
            const bool reads = static_cast<bool>(UniqueFd(plat_open(PUSH_REQUEST_PATH, O_RDONLY | O_NONBLOCK)));
            return reads && kSecondBuild ? kReadsThePipe : kNothing;  // the first build's push thread reads it
        });
        EXPECT_EQ(reapChild(stranger), kNothing);
        if constexpr (kSecondBuild) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(phone.web.push(textObject("Secret object")).result, PUSH_RESULT_NO_ANSWER);
            EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the relay finds the pipe unread";
        }
        switchOn();
        EXPECT_EQ(phone.web.push(textObject("Pushed when on")).result, PUSH_RESULT_OK);
        ASSERT_TRUE(shows("Pushed when on"));
        switchOff();
    }
}

TEST_F(PowerTest, WhatWaitedForACallToEndIsDroppedWhenTheTelephoneIsSwitchedOff)
{
    phone.connect(Accessory::Charger, true);
    boot();
    phone.calls.ring("Ann", "2002");
    ASSERT_TRUE(shows("Ann"));
    press("offhook");
    ASSERT_THAT(phone.web.push(executeObject(executeItem("Dial:2001", 1))).body,
                HasSubstr("<ResponseItem Status=\"0\" Data=\"Success\" URL=\"Dial:2001\"/>"));

    // Call signalling hears nothing of the power key, so the call lasts until the telephone is off.
    phone.calls.stop();
    switchOff();
    phone.calls.start();
    phone.calls.hangUp();
    switchOn();
    // The keypad locks on the third second of holding '#'; the first second, idle, runs whatever waits for it.
    holdUntil("pound", [] { return GUI_getKeypadLockStatus() == 1; });
    settle();
    EXPECT_EQ(phone.calls.events.count(&CallEvent::code, SK_CODE_AUTODIAL), 0);
}

TEST_F(PowerTest, TheScreenSaverDimsAndAKeyWakes)
{
    phone.config.edit([](CfgSegment& config) { config.globalMode.screenSaverTimeout = 2; });
    boot();
    ASSERT_TRUE(waitFor([] { return displayState() == 1; }));
    EXPECT_EQ(host_readRegister(&HostHardware::brightness), 20);
    ASSERT_TRUE(waitFor([] { return displayState() == 2; }, 60s));
    EXPECT_EQ(phone.config.read().status.uiActive, 0);

    phone.calls.events.clear();
    phone.keypad.tap(*SIM_findKey("down"));
    ASSERT_TRUE(waitFor([] { return displayState() == 0; }));
    EXPECT_GT(host_readRegister(&HostHardware::brightness), 20);
    EXPECT_EQ(phone.config.read().status.uiActive, 1);
    EXPECT_TRUE(receives(phone.calls.events, &CallEvent::code, SK_CODE_LCD_STATE));
    settle();
    EXPECT_TRUE(isShown("Redial")) << "the key that wakes does nothing else";
}

}  // namespace
