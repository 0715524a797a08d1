/*
 * Drives the phone settings menus by key presses and compares what the user sees with what is
 * really stored or set: the saved configuration, the volumes and requests on the audio side, and
 * the backlight register. The tests on choices, volumes and brightness share one pattern: a value
 * is changed and abandoned, which must leave the old one, then changed and saved, which must keep
 * it. The remaining tests cover rings for single lines, a country rule for the ring output, and
 * the question before a factory reset.
 */
#include "base/text.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "platform/host/host.h"
#include "tests/system/settings_test.h"

namespace {

using Mode = GlobalModeSettings;

class PhoneSettingsTest : public SettingsTest {
protected:
    static constexpr int kDimmedBacklight = 20;

    // Reads the configuration anew on each call, so a check made after a key sees the stored state
    // and not an earlier copy.
    Mode mode() { return saved().globalMode; }

    /// Other devices are written meanwhile, such as the charger's by the battery monitor, so the backlight's own
    /// register is read rather than the last line of the journal.
    static bool backlightIs(int level)
    {
        return waitFor([=] { return host_readRegister(&HostHardware::brightness) == level; });
    }
};

TEST_F(PhoneSettingsTest, EachChoiceIsSavedBySaveAndDroppedByCancel)
{
    // A row names the page, the line and the option to pick; holds tells from the saved mode
    // whether the option took effect.
    struct Choice {
        const char *page, *line, *option;
        bool (*holds)(const Mode&);
    };
    // The order of the first three rows matters: each alert pattern starts from the one saved
    // before it, so the negated flags show that the earlier pattern was cleared.
    const Choice choices[] = {
        {"Sound", "Alert Pattern", "Silent", [](const Mode& m) { return m.silentMode && !m.vibrateMode; }},
        {"Sound", "Alert Pattern", "Vibrate Only", [](const Mode& m) { return m.vibrateMode && !m.silentMode; }},
        {"Sound", "Alert Pattern", "Vibrate and Ring",
         [](const Mode& m) { return m.alertPattern == ALERT_VIBRATE_AND_RING && !m.vibrateMode; }},
        {"Sound", "Ring Output", "Headset", [](const Mode& m) { return m.ringOutput == RING_OUTPUT_HEADSET; }},
        {"Display", "Display Timeout", "1 Minute", [](const Mode& m) { return m.screenSaverTimeout == 60; }},
        {"Display", "LED Coverage", "Disable", [](const Mode& m) { return m.ledIndicatorOff == 1; }},
        {"Keypad", "Any Key Answer", "Enable", [](const Mode& m) { return m.anyKeyAnswer == 1; }},
        {"Keypad", "Keypad Tone", "Loud", [](const Mode& m) { return m.keypadTone == KEYPAD_TONE_LOUD; }},
        {"Keypad", "Keypad Auto Lock", "60 Seconds", [](const Mode& m) { return m.keypadLockTimeout == 60; }},
    };
    openSettings({"Phone Settings"});
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.option);
        const CfgSegment before = saved();
        // Forgets the announcements of earlier rows, which would otherwise satisfy the check for
        // this row's event.
        phone.config.changes.clear();
        pick(choice.page);
        choose(choice.line, choice.option, "Cancel");
        // Reopens the list and saves without picking anything. If the cancelled option were still
        // pending in the page, this Save would store it.
        pick(choice.line);
        pressSoftKey("Save");
        EXPECT_TRUE(isUnchangedSince(before));
        choose(choice.line, choice.option);
        EXPECT_TRUE(choice.holds(mode()));
        EXPECT_TRUE(announced(CFG_EVENT_GLOBAL_MODE));
        pressSoftKey("Back");
    }
}

TEST_F(PhoneSettingsTest, InAustraliaOnlyTheSpeakerRings)
{
    // Stores an output that the locale does not offer, so that the page has to deal with a value
    // missing from its own list.
    phone.config.edit([](CfgSegment& config) {
        copyText(config.ui.networkLocaleName, "South Australia");
        config.globalMode.ringOutput = RING_OUTPUT_HEADSET;
    });
    openSettings({"Phone Settings", "Sound Settings", "Ring Output"});
    EXPECT_FALSE(isShown("Headset"));
    // Nothing is picked before this Save, yet the stored headset gives way to the speaker.
    pressSoftKey("Save");
    EXPECT_EQ(mode().ringOutput, RING_OUTPUT_SPEAKER);
}

TEST_F(PhoneSettingsTest, EachVolumeIsHeardAtOnceAndKeptOnlyWhenSaved)
{
    struct Volume {
        const char* line;
        int kind;
        std::uint16_t Mode::*field;
        // Expected twice: from the audio side before Save, and in the saved field after it.
        int raised;
    };
    const Volume volumes[] = {
        {"Ring", AUD_VOLUME_RINGER, &Mode::ringVolume, 6},
        {"Speaker", AUD_VOLUME_SPEAKER, &Mode::speakerVolume, 6},
        {"Handset", AUD_VOLUME_HANDSET, &Mode::handsetVolume, 6},
        {"Headset", AUD_VOLUME_HEADSET, &Mode::headsetVolume, 6},
        {"Docking Speaker", AUD_VOLUME_DOCK_SPEAKER, &Mode::dockSpeakerVolume, 9},
        {"Docking Ring", AUD_VOLUME_DOCK_RING, &Mode::dockRingVolume, 9},
    };
    openSettings({"Phone Settings", "Sound Settings", "Volumes"});
    for (const Volume& volume : volumes) {
        SCOPED_TRACE(volume.line);
        pick(volume.line);
        press("up up volup up");
        EXPECT_EQ(AUD_getVolume(volume.kind), volume.raised);
        pressSoftKey("Save");
        EXPECT_EQ(mode().*volume.field, volume.raised);
    }
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_RING_PLAY));

    const CfgSegment before = saved();
    // The loop left this volume saved at 9, so the lowered level must be gone when the line is
    // opened again.
    pick("Docking Ring");
    press("down");
    pressSoftKey("Cancel");
    pick("Docking Ring");
    EXPECT_TRUE(shows("Level 9"));
    EXPECT_TRUE(isUnchangedSince(before));
}

TEST_F(PhoneSettingsTest, BrightnessIsTriedOutAndUndoneUnlessSaved)
{
    openSettings({"Phone Settings", "Display Settings", "Brightness"});
    // The register values fit 60 plus 12 times the saved brightness, and one key moves the
    // brightness by 3. From 12, shown as 204, the first press gives 15 and 240; the second changes
    // nothing more.
    press("up up");
    EXPECT_TRUE(backlightIs(240));
    pressSoftKey("Cancel");
    EXPECT_TRUE(backlightIs(204));

    pick("Brightness");
    press("down");
    pressSoftKey("Save");
    EXPECT_EQ(mode().brightness, 9);

    pick("Brightness");
    // From 9 three presses reach 0, which is 60 on the register, and the fourth stays there.
    press("down down down down");
    EXPECT_TRUE(backlightIs(60));
    // Hanging up leaves the page without a Save, so the light returns to 168, the level of the
    // saved 9.
    press("onhook");
    EXPECT_TRUE(backlightIs(168));
    EXPECT_EQ(mode().brightness, 9);
}

TEST_F(PhoneSettingsTest, TheDisplayThatWakesOnTheWayOutOfTheBrightnessLightsAtTheSavedLevel)
{
    // A timeout this short lets the display dim while the brightness page is still open with an
    // unsaved level.
    phone.config.edit([](CfgSegment& config) { config.globalMode.screenSaverTimeout = 1; });
    openSettings({"Phone Settings", "Display Settings", "Brightness"});
    press("down down down down");
    ASSERT_TRUE(backlightIs(60));
    // The wait for the dimmed level must come before the hang-up; otherwise the key could arrive
    // while the display is still lit and no waking would be tested.
    ASSERT_TRUE(backlightIs(kDimmedBacklight));
    press("onhook");
    ASSERT_TRUE(showsIdleScreen());
    EXPECT_TRUE(backlightIs(204));
    openSettings({"Phone Settings", "Display Settings", "Brightness"});
    EXPECT_TRUE(shows("Level 5"));
    EXPECT_EQ(mode().brightness, 12);
}

TEST_F(PhoneSettingsTest, ALineIsGivenARing)
{
    // The ring of line number 1 here is entry 2 of ringNames, and that of number 5 is entry 6.
    setMultiLineNumber(1, "7702");
    // The file name is longer than the configuration field, so the saved name is cut to leave room
    // for the terminator, while the screen must still find the display name for it.
    writeFile("/var/tmp/DistinctiveRingList.xml",
              "<Ring><DisplayName>Long</DisplayName><FileName>" + std::string(39, 'x') + "</FileName></Ring>");
    openSettings({"Phone Settings", "Sound Settings", "Rings", "Current Ring Tones"});
    choose("7702", "Pulse", "Cancel");
    EXPECT_STREQ(mode().ringNames[2], "");
    choose("7702", "Long");
    EXPECT_EQ(mode().ringNames[2], std::string(CFG_RING_NAME_SIZE - 1, 'x'));
    EXPECT_TRUE(shows("Long"));
}

TEST_F(PhoneSettingsTest, ARingIsPlayedAndGivenToSeveralLines)
{
    setMultiLineNumber(1, "7702");
    setMultiLineNumber(5, "7706");
    openSettings({"Phone Settings", "Sound Settings", "Rings", "Available Ring Tones"});
    highlight("Marimba");
    pressSoftKey("Play");
    ASSERT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_RING_PLAY));
    EXPECT_THAT(phone.audio.requests.all(),
                testing::Contains(testing::Field(&AudioFrame::payload, testing::StartsWith("marimba.raw"))));

    pressSoftKey("Apply");
    pick("7702");
    pick("7706");
    saveScreen("settings-ring-apply");
    pressSoftKey("Save");
    // Entry 0 keeps its ring and entry 1, which was not picked, stays empty. The entries between
    // the two chosen lines are left unchecked.
    EXPECT_THAT(mode().ringNames,
                testing::ElementsAre(testing::StrEq("chime.raw"), testing::StrEq(""), testing::StrEq("marimba.raw"),
                                     testing::_, testing::_, testing::_, testing::StrEq("marimba.raw")));
    EXPECT_TRUE(isHighlighted("Marimba"));
}

TEST_F(PhoneSettingsTest, AFactoryResetIsAskedAboutFirst)
{
    openSettings({"Phone Settings"});
    type("##*");
    ASSERT_TRUE(shows("Start factory reset now?"));
    saveScreen("settings-factory-reset");
    pressSoftKey("No");
    EXPECT_TRUE(phone.config.resets.all().empty());

    type("##*");
    pressSoftKey("Yes");
    EXPECT_TRUE(restartsFor(INIT_EVENT_RESTART));
    // The list was not emptied after the first question, so a single entry also proves that No
    // caused no reset.
    EXPECT_THAT(phone.config.resets.all(), testing::ElementsAre(CFG_RESET_FACTORY));
}

}  // namespace
