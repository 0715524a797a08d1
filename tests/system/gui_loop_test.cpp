// The GUI thread's loop, run on the test's own thread against the simulator's configuration, so that seconds pass
// when the test says and every effect can be checked at once.
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/browser.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/draw/screen.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/window.h"
#include "gui/power/display_power.h"
#include "gui/program/charging_display.h"
#include "gui/program/gui_thread.h"
#include "gui/program/housekeeping.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/runtime/timers.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/shared_block.h"
#include "lib5183/utilities.h"
#include "platform/host/host.h"
#include "sim/config_manager.h"
#include "tests/support/browser_test.h"
#include "tests/support/root_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The event of every request that was offered, with its target when it has one.
std::vector<std::string> events;

bool noteEvent(KeyValueList* request)
{
    const char* target = KVL_get(request, "target");
    events.push_back(KVL_get(request, "event") + (target ? std::string(" ") + target : ""));
    return target && std::string_view(target).starts_with("qxxml");  // nothing is fetched here
}

class GuiLoopTest : public RootTest {
protected:
    // Brings the loop up in a fixed order. The settings are edited before anything reads them, the
    // queue of call signalling exists before the loop can send to it, and manual ticks are chosen
    // before the loop starts. The recorder is registered only after the browser has settled, and
    // the queue is drained last, so a test sees neither the requests nor the codes that starting
    // up caused.
    void start(const std::function<void(CfgSegment&)>& arrange = [](CfgSegment&) {})
    {
        config.edit(arrange);
        initGEvmgrVarStruct();
        initGTMLXVarStruct();
        setCurrentCallState(CALL_STATE_IDLE);
        SIG3_setRegisterOk(1);
        GUI_createQueue(callSignalling, SK_QUEUE_PATH);
        GUI_initScreenResources();
        GUI_openFrameBuffer();
        GUI_noteActivity();
        GUI_useManualTicks();
        GUI_startGuiThread();
        GUI_beginGuiSession();
        settleBrowser();
        GUI_registerDispatcher(noteEvent);
        callEvents();
    }

    static void send(int kind, Key key)
    {
        GUI_sendMessage(kind, keyCode(key));
        settleBrowser();
    }

    // Settles after the key down and again after the key up, so the two never wait in the queue
    // together.
    static void tap(Key key)
    {
        send(GUI_MSG_KEY_DOWN, key);
        send(GUI_MSG_KEY_UP, key);
    }

    static void command(int kind, const char* text = nullptr)
    {
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, kind, text);
        settleBrowser();
    }

    // Moves the last activity back by the given seconds and then lets one second pass, so that
    // long idle times need no long run of ticks.
    static void tickAfterIdling(int seconds)
    {
        GUI_setLastActivityTime(lib_getSystemClock(nullptr) - seconds);
        tickSeconds();
    }

    /// The codes that call signalling was sent since the last call.
    std::vector<int> callEvents()
    {
        std::vector<int> codes;
        // Reads until the queue is empty, which also makes the next call start afresh. The shift
        // binds more tightly than the mask, so the code is the one byte of the type that begins at
        // SK_CODE_SHIFT.
        while (const EvqMsgPtr frame = GUI_pollFrame(callSignalling))
            codes.push_back(frame->type >> SK_CODE_SHIFT & 0xFF);
        return codes;
    }

    ConfigManager config{"http://127.0.0.1:1"};
    GuiQueue callSignalling;
};

TEST_F(GuiLoopTest, ARunOfRedrawsIsDrawnOnceAndAnIdleSecondNotAtAll)
{
    start();
    // Static because the hook below captures nothing and could not reach a local variable
    // otherwise.
    static int redraws = 0;
    GUI_addMessageHook(
        [](void*, int kind, std::uint32_t) {
            redraws += kind == GUI_MSG_REDRAW;
            return false;
        },
        nullptr);
    // Sends all the messages before it lets the loop run, so that they wait in the queue together
    // and can be taken as one batch. The count starts from zero on each call.
    const auto redrawsOf = [](const std::vector<int>& kinds) {
        redraws = 0;
        for (const int kind : kinds)
            GUI_sendMessage(kind);
        settleBrowser();
        return redraws;
    };
    EXPECT_EQ(redrawsOf({GUI_MSG_REDRAW, GUI_MSG_REDRAW, GUI_MSG_REDRAW}), 1);
    // Only neighbouring redraws are merged: the wake message between these two splits the run, so
    // both are drawn.
    EXPECT_EQ(redrawsOf({GUI_MSG_REDRAW, GUI_MSG_WAKE, GUI_MSG_REDRAW}), 2);
    // The first twenty frames make one batch and one redraw, the remaining five make the second.
    EXPECT_EQ(redrawsOf(std::vector<int>(25, GUI_MSG_REDRAW)), 2) << "a batch holds twenty frames";
    // The clock may turn a minute during one of two seconds, but not during both.
    EXPECT_EQ(std::min(redrawsOf({GUI_MSG_SECOND_TICK}), redrawsOf({GUI_MSG_SECOND_TICK})), 0);
    EXPECT_FALSE(GUI_isTickerRunning(GUI_MSG_TENTH_TICK));
}

TEST_F(GuiLoopTest, LeavingDiscardsTheRestOfTheBatch)
{
    start();
    // Nothing settles between the two messages, so the late request is already waiting when the
    // loop handles the leave. The second build still offers it, the primary build drops it.
    GUI_sendMessage(GUI_MSG_LEAVE);
    GUI_postHref(nullptr, "event=LATE");
    settleBrowser();
    EXPECT_EQ(events.size(), kSecondBuild ? 1U : 0U);
}

TEST_F(GuiLoopTest, AKeyBecomesItsBindingOrItsOwnEvent)
{
    start();
    command(GUI_MSG_MARKUP_OR_HREF,
            R"(<card><keybindings><item id="KEY_5" onpick="event=BOUND"/></keybindings></card>)");
    // Four taps and a repeat give three events. The 5 runs its binding instead of offering KEY_5,
    // star and pound have no binding and offer their own names, and neither the key value 12 nor
    // the repeat of the bound 5 adds anything.
    for (const Key key : {Key::Digit5, Key::Star, Key::Pound, static_cast<Key>(12)})
        tap(key);
    send(GUI_MSG_KEY_REPEAT, Key::Digit5);
    EXPECT_THAT(events, ElementsAre("BOUND", "KEY_STAR", "KEY_POUND"));
    // The lookup wants the whole name: without the KEY_ prefix the result is -1.
    EXPECT_EQ(GUI_keyNameToIndex("KEY_SERVICES"), 27);
    EXPECT_EQ(GUI_keyNameToIndex("SERVICES"), -1);
}

TEST_F(GuiLoopTest, CallSignallingCannotDrawOverAnotherApplication)
{
    start();
    const char* card = "<card><background><prompt>From call signalling</prompt></background></card>";
    // The down key leaves the idle application. What it offers on the way is cleared, so that any
    // event found later must come from one of the four attempts below.
    tap(Key::Down);
    events.clear();
    command(GUI_MSG_MARKUP_OR_HREF, "event=DROPPED");
    command(GUI_MSG_MARKUP_OR_HREF, card);
    // This only posts the card. The command after it settles the browser and so runs the loop for
    // both.
    postDynamicCard(card, GUI_MSG_DYNAMIC_CARD);
    command(GUI_MSG_XML_HREF, "event=DROPPED");
    EXPECT_THAT(events, IsEmpty());
    EXPECT_NE(GUI_topPromptText(), "From call signalling");

    command(GUI_MSG_RELEASE);
    ASSERT_EQ(GUI_currentApp(), BAS_idleApp());
    // The idle application is already current here, so this checks that one release too many does
    // not keep the next card from being drawn.
    command(GUI_MSG_RELEASE);
    postDynamicCard(card, GUI_MSG_DYNAMIC_CARD);
    settleBrowser();
    EXPECT_EQ(GUI_topPromptText(), "From call signalling");
}

TEST_F(GuiLoopTest, CommandsReachThePromptLine)
{
    start();
    // The first status message carries no text of its own, so the loop takes the text from the
    // shared block. The second one carries "Sent", which replaces it.
    setGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, statusText), "Stored");
    command(GUI_MSG_STATUS_TEXT);
    EXPECT_EQ(GUI_topPromptText(), "Stored");
    command(GUI_MSG_STATUS_TEXT, "Sent");
    command(GUI_MSG_PROMPT, "too short to be a prompt");
    command(GUI_MSG_ADDRESS_RELEASED);
    // The notice about the address covers the status text for three seconds: it is still there
    // after two ticks, and the third brings back "Sent". The prompt that is too short leaves no
    // trace in between.
    tickSeconds(2);
    EXPECT_EQ(GUI_topPromptText(), "DHCP Address Released");
    tickSeconds();
    EXPECT_EQ(GUI_topPromptText(), "Sent");
}

TEST_F(GuiLoopTest, APushedFileIsRunAndDeletedAndADeferredObjectWaitsForTheCallToEnd)
{
    start();
    const char* object = R"(<NorvoIPPhoneExecute><ExecuteItem Priority="1" URL="Key:KeyPad7"/></NorvoIPPhoneExecute>)";
    setCurrentCallState(CALL_STATE_CONNECTED);
    constexpr const char* kFile = GUI_OBJECT_FILE_PREFIX ".0007";
    writeFile(kFile, object);
    command(GUI_MSG_PUSHED_OBJECT_FILE, kFile);
    // The file is gone before the object has run, so the waiting object cannot depend on it any
    // more. Its item has priority 1 and is held while the call is connected; once the state is
    // idle, the ticks run it and Key:KeyPad7 arrives as KEY_7.
    EXPECT_FALSE(fileExists(kFile));
    tickSeconds();
    EXPECT_THAT(events, IsEmpty());
    setCurrentCallState(CALL_STATE_IDLE);
    tickSeconds(2);
    EXPECT_THAT(events, ElementsAre("KEY_7"));
}

TEST_F(GuiLoopTest, WithAnyKeyAnswerARingingTelephoneAnswersAllButOnHookAndTheSoftKeys)
{
    start([](CfgSegment& settings) { settings.globalMode.anyKeyAnswer = 1; });
    setCurrentCallState(CALL_STATE_RINGING);
    tap(Key::Digit5);
    // The tap sends both a key down and a key up, yet exactly one code may reach call signalling.
    // The on-hook key keeps its own code and silences the ringer instead of answering.
    EXPECT_THAT(callEvents(), ElementsAre(SK_CODE_ANYKEY));
    tap(Key::OnHook);
    EXPECT_THAT(callEvents(), ElementsAre(SK_CODE_KEY_ONHOOK));
    EXPECT_EQ(GUI_topPromptText(), "Ringer Off!");
}

TEST_F(GuiLoopTest, ALockedKeypadOffersItsUnlockingCardUnlessACallRings)
{
    start();
    GUI_setKeypadLock(1);
    // The same key is tried twice under the lock. While a call rings it gets through as KEY_5 and
    // no card appears; in the idle state it is swallowed and the unlocking card is shown instead.
    setCurrentCallState(CALL_STATE_RINGING);
    tap(Key::Digit5);
    EXPECT_THAT(events, Contains("KEY_5"));
    EXPECT_FALSE(GUI_flags().keyUnlockShown);
    events.clear();
    setCurrentCallState(CALL_STATE_IDLE);
    tap(Key::Digit5);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(GUI_flags().keyUnlockShown);
}

TEST_F(GuiLoopTest, TheSpeakerKeyTogglesThePathUnlessThatIsDisabled)
{
    start();
    // The first tap moves the sound to the speaker and the second moves it back to the handset,
    // with the default path following each time. With the speaker disabled a third tap leaves the
    // handset in place. None of the three may be offered as an event.
    for (const int path : {AUD_PATH_SPEAKER, AUD_PATH_HANDSET}) {
        tap(Key::Speaker);
        EXPECT_EQ(AUD_getAudioPath(), path);
        EXPECT_EQ(GUI_getDefaultAudioPath(), path);
    }
    config.edit([](CfgSegment& settings) { settings.ui.disableSpeaker = 1; });
    tap(Key::Speaker);
    EXPECT_EQ(AUD_getAudioPath(), AUD_PATH_HANDSET);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(GuiLoopTest, ALongPressNeedsItsWholeTimeAndEndsWithItsKey)
{
    start([](CfgSegment& settings) { settings.globalMode.anyKeyAnswer = 1; });
    send(GUI_MSG_KEY_DOWN, Key::Pound);
    tickSeconds(2);
    // The press has lasted two of its three seconds at this point. If the swallowed key up did not
    // end it, the three ticks that follow would complete it and lock the keypad.
    setCurrentCallState(CALL_STATE_RINGING);  // this swallows the key up
    send(GUI_MSG_KEY_UP, Key::Pound);
    tickSeconds(3);
    EXPECT_FALSE(GUI_isKeypadLocked());

    setCurrentCallState(CALL_STATE_IDLE);
    send(GUI_MSG_KEY_DOWN, Key::Pound);
    tickSeconds(3);
    EXPECT_TRUE(GUI_isKeypadLocked());
    // Looks for the code among others, since the queue has not been drained since the start and
    // may also hold codes from the ringing part.
    EXPECT_THAT(callEvents(), Contains(SK_CODE_TIMEOUT));
}

TEST_F(GuiLoopTest, OnlyTheSecondBuildTogglesVibrateInTheDock)
{
    start();
    GUI_flags().docked = true;
    send(GUI_MSG_KEY_DOWN, Key::Star);
    // Two ticks are enough for star, while pound needs three to lock the keypad.
    tickSeconds(2);
    EXPECT_EQ(SET_globalModeSnapshot().vibrateMode != 0, kSecondBuild);
}

TEST_F(GuiLoopTest, ARefusedShutdownIsLoggedAndTheLoopGoesOn)
{
    start();
    send(GUI_MSG_KEY_DOWN, Key::OnHook);
    tickSeconds(3);
    EXPECT_THAT(logText(), HasSubstr("Failed to shut down"));
    // A message handled after the failure shows that the loop still runs. The shutdown picture,
    // drawn before the attempt, must still be on the screen afterwards.
    command(GUI_MSG_STATUS_BAR);
    EXPECT_TRUE(showsPicture("shutdown.png", 0, 0));
}

TEST_F(GuiLoopTest, ACallRestartsTheCountOfTheAutomaticLock)
{
    start([](CfgSegment& settings) { settings.globalMode.keypadLockTimeout = 5; });
    tickSeconds(4);
    setCurrentCallState(CALL_STATE_CONNECTED);
    tickSeconds();
    setCurrentCallState(CALL_STATE_IDLE);
    // Nine seconds have passed by now, well over the limit of five, but only four of them since
    // the call ended. The next tick is the fifth, and it locks.
    tickSeconds(4);
    EXPECT_FALSE(GUI_isKeypadLocked());
    tickSeconds();
    EXPECT_TRUE(GUI_isKeypadLocked());
}

TEST_F(GuiLoopTest, TheScreenSaverWaitsForItsTimeAndSparesARingingTelephone)
{
    start();
    // With a timeout of 0 the display is still on after 100 idle seconds and off after 121, so a
    // built-in limit applies. A timeout of 121 keeps it on even after 9999 seconds. With 30 and 31
    // idle seconds a ringing call holds it on, but only while the telephone is registered.
    const struct {
        std::uint16_t timeout;
        int idleSeconds;
        bool ringing, registered, off;
    } cases[] = {{0, 100, false, true, false},
                 {0, 121, false, true, true},
                 {121, 9999, false, true, false},
                 {30, 31, true, true, false},
                 {30, 31, true, false, true}};
    for (const auto& each : cases) {
        config.edit([&](CfgSegment& settings) { settings.globalMode.screenSaverTimeout = each.timeout; });
        // The loop works from cached settings, so the edited timeout has to be loaded into the
        // cache again.
        SET_initSettingsCache();
        setCurrentCallState(each.ringing ? CALL_STATE_RINGING : CALL_STATE_IDLE);
        SIG3_setRegisterOk(each.registered);
        // Turns the display on again, as the case before may have left it off.
        command(GUI_MSG_WAKE);
        tickAfterIdling(each.idleSeconds);
        EXPECT_EQ(GUI_isDisplayOff(), each.off) << each.timeout << ' ' << each.idleSeconds;
    }
}

TEST_F(GuiLoopTest, OnlyThePrimaryBuildLoadsTheIdlePage)
{
    start();
    const std::string identity = std::string("locale=English;name=") + APP_getDeviceName();
    // The scheme http becomes qxxml, and the identity is joined with a question mark, or with a
    // semicolon when the address already has a query. The ftp address leads to no request at all.
    const std::pair<const char*, std::string> cases[] = {{"http://h/idle", "APP_REQUEST qxxml://h/idle?" + identity},
                                                         {"http://h/i?a=1", "APP_REQUEST qxxml://h/i?a=1;" + identity},
                                                         {"ftp://h/idle", ""}};
    for (const auto& each : cases) {
        config.edit([&](CfgSegment& settings) {
            fillField(settings.urls.idle, each.first);
            settings.urls.idleTimeout = 60;
        });
        events.clear();
        // A second of fresh activity comes first, then one in which the idle time has reached the
        // configured 60 seconds.
        tickAfterIdling(0);
        tickAfterIdling(60);
        EXPECT_EQ(events, kSecondBuild || each.second.empty() ? decltype(events)() : std::vector{each.second});
    }
    // Holds in both builds: the primary build must have logged the refused address, the second
    // build must not have.
    EXPECT_EQ(logText().find("Invalid IdleURL:ftp://h/idle") == std::string::npos, kSecondBuild);
}

TEST_F(GuiLoopTest, OnlyThePrimaryBuildProbesTheAccessoriesAgainAndOnlyOnce)
{
    start();
    setGPIOStat(GPIO_HEADSET, 1);
    tickSeconds(9);
    EXPECT_FALSE(GUI_flags().headset);
    tickSeconds();
    // The tenth second finds the headset in the primary build. The exchange reads the flag and
    // clears it in one step, so that a further probe would show as a flag set again, since the pin
    // stays at 1 for the next twenty seconds.
    EXPECT_EQ(GUI_flags().headset.exchange(false), !kSecondBuild);
    tickSeconds(20);
    EXPECT_FALSE(GUI_flags().headset);
}

TEST_F(GuiLoopTest, TheChargingAnimationStartsFromTheBatteryLevel)
{
    start();
    host_writeRegister(&HostHardware::charging, CHARGING_STATUS_CHARGING);
    // Each digit is the picture expected after one more step. Level 0 runs from 1 to 4 and then on
    // to 0, level 2 starts at 2 and goes from 4 back to 1, level 5 alternates between 4 and 3, and
    // level 9 starts at 1 and passes through 0.
    const std::pair<int, std::string> cases[] = {{0, "123401"}, {2, "23412"}, {5, "4343"}, {9, "12340"}};
    for (const auto& [level, frames] : cases) {
        setBatteryLevel(level);
        // The position is kept in this object, so each level needs a new one to start from its own
        // first picture.
        ChargingAnimation animation;
        for (const char frame : frames) {
            GUI_stepChargingAnimation(animation);
            EXPECT_TRUE(showsPicture(std::string("bigcharging_") + frame + ".png", 66, 63)) << level << ' ' << frame;
        }
    }
}

}  // namespace
