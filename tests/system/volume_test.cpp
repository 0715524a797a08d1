/*
 * Presses the volume keys and compares what the pop-up shows with what is saved and what the audio
 * side is asked for. VolumeTest works a whole telephone, and its step() copes with a pop-up that
 * closes by itself; CallVolumeTest repeats one test for several audio paths during a call.
 * VolumeKeysTest runs the pop-up on the test's own thread instead. Starting volumes are edited
 * into the configuration before boot(). For the ringer and in calls, the level shown is one above
 * the number saved, so "Level 5" is kept as 4.
 */
#include "gui/runtime/queue.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/gui_messages.h"
#include "tests/support/browser_test.h"
#include "tests/support/phone_test.h"

namespace {

class VolumeTest : public PhoneTest {
protected:
    // Reads the configuration anew at each call, so that it can be polled inside waitFor().
    GlobalModeSettings saved() { return phone.config.read().globalMode; }

    /// Presses a volume key in the pop-up, opening that first if it has closed by itself. On a slow machine the
    /// pop-up may close between the look and the press, which then only opens it again: the step is tried anew.
    [[nodiscard]] testing::AssertionResult step(std::string_view key, std::string_view level)
    {
        constexpr int kTries = 3;
        for (int tries = 1;; ++tries) {
            // The first press only opens the pop-up; the second one changes the level.
            if (!isShown("Use the volume keys"))
                press(key);
            press(key);
            // Returns the first success, or the failure of the last try with the key's name added.
            if (testing::AssertionResult shown = shows(level); shown || tries == kTries)
                return shown << " after " << key;
        }
    }

    void connectCall()
    {
        phone.calls.ring("Ada Quill", "2001");
        ASSERT_TRUE(shows("Ada Quill"));
        press("offhook");
        // The volume keys work the ringer until the call is connected, so the tests wait for that.
        ASSERT_TRUE(waitFor([] { return getCurrentCallState() == CALL_STATE_CONNECTED; }));
        settle();
    }
};

TEST_F(VolumeTest, BelowItsLowestLevelTheRingerVibratesAndThenFallsSilent)
{
    // A saved 1 is shown as Level 2, so the first step down gives Level 1. Below it come Vibrate
    // Only and Silent, where a further step changes nothing.
    phone.config.edit([](CfgSegment& segment) { segment.globalMode.ringVolume = 1; });
    boot();
    const std::pair<const char*, const char*> steps[] = {
        {"voldown", "Level 1"}, {"voldown", "Vibrate Only"}, {"voldown", "Silent"},
        {"voldown", "Silent"},  {"volup", "Vibrate Only"},   {"volup", "Level 1"},
        {"volup", "Level 2"},   {"voldown", "Level 1"},      {"voldown", "Vibrate Only"},
    };
    for (const auto& [key, level] : steps)
        ASSERT_TRUE(step(key, level));
    saveScreen("volume_vibrate");
    EXPECT_THAT(deviceJournal(), testing::HasSubstr("/dev/TPS 21 1"));
    ASSERT_TRUE(showsIdleScreen());
    // Vibrating is kept as three settings together: ring volume 0, vibrate mode 1 and silent mode
    // 0.
    ASSERT_TRUE(waitFor([&] { return saved().vibrateMode == 1; }));
    EXPECT_EQ(std::tuple(saved().ringVolume, saved().silentMode), std::tuple(0, 0));
    EXPECT_TRUE(receives(phone.config.changes, &CfgChange::event, CFG_EVENT_GLOBAL_MODE));
}

TEST_F(VolumeTest, ADiallingKeyClosesThePopUpAndIsDialled)
{
    boot();
    ASSERT_TRUE(step("volup", "Level 5"));
    saveScreen("volume_ring");
    press("5");
    EXPECT_TRUE(waitFor([&] { return phone.calls.call().number == "5"; }));
    EXPECT_TRUE(shows("New call"));
    EXPECT_FALSE(isShown("Level 5"));
    // The ringer starts at 3, shown as Level 4; the one step is kept although the pop-up was
    // closed by a digit.
    EXPECT_EQ(saved().ringVolume, 4);
}

TEST_F(VolumeTest, TheDocksRingerGoesSilentWithoutTouchingTheAlertMode)
{
    phone.config.edit([](CfgSegment& segment) { segment.globalMode.dockRingVolume = 1; });
    boot();
    phone.connect(Accessory::Dock, true);
    // The keys act on the current audio path, so it must have moved to the dock before the first
    // press.
    ASSERT_TRUE(waitFor([] { return AUD_getAudioPath() == AUD_PATH_DOCK_SPEAKER; }));
    press("voldown");
    ASSERT_TRUE(shows("Docking Ring"));
    press("voldown voldown");
    ASSERT_TRUE(shows("Silent"));
    saveScreen("volume_dock_ring");
    ASSERT_TRUE(waitFor([&] { return saved().dockRingVolume == 0; }));
    EXPECT_EQ(std::tuple(saved().vibrateMode, saved().silentMode, saved().ringVolume), std::tuple(0, 0, 3));
}

TEST_F(VolumeTest, OverAnXmlServiceTheKeysStepTheVolumeWithoutAPopUp)
{
    boot();
    press("up");
    pick("Directory Services");
    ASSERT_TRUE(shows("Staff"));
    // No press is spent on opening a pop-up here: from 3 the volume goes to 2, 1 and back to 2.
    press("voldown voldown volup");
    EXPECT_EQ(AUD_getVolume(AUD_VOLUME_RINGER), 2);
    EXPECT_TRUE(isShown("Staff"));
}

struct PathCase {
    int audioPath;
    const char* title;
    int request;
    // A pointer to the member lets one test set and read a different field for each path.
    std::uint16_t GlobalModeSettings::*setting;
    int maximum;
};

class CallVolumeTest : public VolumeTest, public testing::WithParamInterface<PathCase> {};

INSTANTIATE_TEST_SUITE_P(
    , CallVolumeTest,
    testing::Values(
        PathCase{AUD_PATH_HANDSET, "Handset", AUD_REQ_SET_HANDSET_VOLUME, &GlobalModeSettings::handsetVolume, 6},
        PathCase{AUD_PATH_HEADSET, "Headset", AUD_REQ_SET_HEADSET_VOLUME, &GlobalModeSettings::headsetVolume, 6},
        PathCase{AUD_PATH_SPEAKER, "Speaker", AUD_REQ_SET_SPEAKER_VOLUME, &GlobalModeSettings::speakerVolume, 6},
        PathCase{AUD_PATH_DOCK_SPEAKER, "Docking Speaker", AUD_REQ_SET_DOCSPEAKER_VOLUME,
                 &GlobalModeSettings::dockSpeakerVolume, 10}));

TEST_P(CallVolumeTest, InACallTheKeysStepWhatIsHeardUpToItsMaximum)
{
    const PathCase& path = GetParam();
    // Starts one below the maximum: the first step reaches it, and the second must stay there.
    phone.config.edit([&](CfgSegment& segment) { segment.globalMode.*path.setting = path.maximum - 1; });
    boot();
    connectCall();
    // Chosen after the call is connected, so that this is the path the keys find.
    AUD_setAudioPath(path.audioPath);
    const std::string highest = "Level " + std::to_string(path.maximum + 1);
    ASSERT_TRUE(step("volup", highest));
    ASSERT_TRUE(step("volup", highest));
    ASSERT_TRUE(shows(path.title));
    saveScreen("volume_path_" + std::to_string(path.audioPath));
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, path.request));

    ASSERT_TRUE(waitFor([&] { return saved().*path.setting == path.maximum; }));
    EXPECT_TRUE(shows("Ada Quill"));
    EXPECT_EQ(saved().ringVolume, 3);
}

/// The pop-up on the test's own thread, where keys can be queued faster than it closes.
class VolumeKeysTest : public BrowserTest {};

TEST_F(VolumeKeysTest, EveryDiallingKeyThatCameBeforeThePopUpClosedIsHandedOnInOrder)
{
    postRequest("event=APP_REQUEST&amp;target=volume");
    // Takes away the events of opening, so that the later call returns what the keys caused.
    takeEvents();
    // The second key is queued before the release that the first asks for, so the pop-up sees both.
    for (const Key key : {Key::Digit5, Key::Digit1, Key::Star}) {
        GUI_sendMessage(GUI_MSG_KEY_DOWN, keyCode(key));
        GUI_sendMessage(GUI_MSG_KEY_UP, keyCode(key));
    }
    settleBrowser();
    std::vector<std::string> handedOn;
    // Cuts off an event's parameters at the first '&'; an event without any is kept whole.
    for (const std::string& event : takeEvents())
        if (event.starts_with("DIGIT") || event.starts_with("STAR"))
            handedOn.push_back(event.substr(0, event.find('&')));
    EXPECT_THAT(handedOn, testing::ElementsAre("DIGIT5", "DIGIT1", "STAR"));
}

}  // namespace
