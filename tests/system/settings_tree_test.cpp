/*
 * Walks the settings of a running telephone by key presses and checks the texts on its screens.
 * The first tests describe the menus as tables of Branch values, and walk() goes through such a
 * tree depth first, ending on the list it started from. The later tests open one place by its path
 * and check what the keys do there: turning pages, clearing, the volume pop-up, refused lines, the
 * hook keys. A configuration that a test needs is edited in before openSettings().
 */
#include "base/build_variant.h"
#include "base/text.h"
#include "lib5183/status_messages.h"
#include "tests/system/settings_test.h"

namespace {

struct Branch {
    const char* line;
    std::vector<const char*> texts;  ///< on the screen that the line opens
    // A vector may hold the type that is still being defined, so a branch can contain its own
    // kind. Left empty it marks a leaf, where the recursion of walk() ends.
    std::vector<Branch> branches = {};
};

class SettingsTreeTest : public SettingsTest {
protected:
    // Needs the list that holds these branches on the screen. The path grows by one line per level
    // and names the pictures, for example "settings-Phone Settings-Display Settings-Brightness".
    void walk(const std::vector<Branch>& branches, const std::string& path = "settings")
    {
        for (const Branch& branch : branches) {
            SCOPED_TRACE(branch.line);
            const std::string name = path + "-" + branch.line;
            pick(branch.line);
            for (const char* text : branch.texts)
                ASSERT_TRUE(shows(text));
            saveScreen(name);
            // A failed ASSERT only returns from its own call of walk(); without this check the
            // outer level would go on pressing keys on the wrong screen.
            ASSERT_NO_FATAL_FAILURE(walk(branch.branches, name));
            // A screen that offers no Back is left by Cancel, which keeps its value as it was.
            pressSoftKey(std::ranges::count(softKeys(), "Back") > 0 ? "Back" : "Cancel");
            // The line being highlighted again shows that one key went back exactly one level, and
            // the next pick() starts from there.
            ASSERT_TRUE(waitFor([&] { return isHighlighted(branch.line); }));
        }
    }
};

TEST_F(SettingsTreeTest, PhoneSettings)
{
    // The tables are built from the innermost outwards, because each is copied into the one that
    // names it.
    const std::vector<Branch> rings = {
        {"Current Ring Tones", {"Chime"}, {{"Chime", {"Chirp 1", "Marimba"}}}},
        {"Available Ring Tones", {"Chirp 1", "Beacon"}},
    };
    const std::vector<Branch> volumes = {
        {"Ring", {"Level 4"}},    {"Speaker", {"Level 4"}},         {"Handset", {"Level 4"}},
        {"Headset", {"Level 4"}}, {"Docking Speaker", {"Level 6"}}, {"Docking Ring", {"Level 5"}},
    };
    const std::vector<Branch> sound = {
        {"Rings", {}, rings},
        {"Volumes", {}, volumes},
        {"Alert Pattern", {"Vibrate, Then Ring", "Select Alert Pattern"}},
        {"Ring Output", {"Speaker and Headset"}},
    };
    const std::vector<Branch> display = {
        {"Brightness", {"Level 5"}}, {"Display Timeout", {"30 Seconds"}}, {"LED Coverage", {"Disable"}}};
    const std::vector<Branch> keypad = {
        {"Any Key Answer", {"Enable"}}, {"Keypad Auto Lock", {"15 Seconds"}}, {"Keypad Tone", {"Loud"}}};
    openSettings();
    walk({{"Phone Settings",
           {},
           {{"Sound Settings", {"Ring Only", "Speaker"}, sound},
            {"Display Settings", {"2 Minutes", "Enabled"}, display},
            {"Keypad Settings", {"Disabled", "Normal"}, keypad}}}});
    pressSoftKey("Exit");
    EXPECT_TRUE(showsIdleScreen());
}

TEST_F(SettingsTreeTest, NetworkProfile)
{
    // Entries count from zero, so index 1 is the one opened as "Profile 2" below.
    phone.config.edit([](CfgSegment& config) {
        config.wlanProfiles[1].securityMode = WLAN_SECURITY_OPEN_WEP;
        config.networkProfiles[1].useStaticAddress = 1;
    });
    const std::vector<Branch> network = {{"IP Address", {"New value"}}, {"Domain Name", {"New value"}}};
    const std::vector<Branch> wlan = {
        {"SSID", {"guest"}},
        {"802.11 Mode", {"Auto-RSSI"}},
        {"Single Access Point", {"Enable"}},
        {"Call Power Save Mode", {"U-APSD/PS-Poll"}},
        {"Security Mode", {"EAP-FAST"}},
        {"Key Style", {"ASCII"}},
        {"WEP Key 3", {"WEP Key 3", "128 Bits"}},
    };
    openSettings();
    openProfile("Profile 2");
    toggleLock();
    // The walk begins once the notice has gone, so that it stands in none of the pictures.
    ASSERT_TRUE(stopsShowing("Settings Unlocked!"));
    walk({{"Profile Name", {"Current value"}}, {"Network Setup", {"NO"}, network}, {"WLAN Setup", {"guest"}, wlan}});
    pressSoftKey("Back");
    EXPECT_TRUE(isHighlighted("Profile 2"));
    // Saved by hand under the name that walk() would give it, since this list was opened by
    // openProfile().
    saveScreen("settings-Network Profiles");
    pressSoftKey("Back");
    EXPECT_TRUE(isHighlighted("Network Profiles"));
}

TEST_F(SettingsTreeTest, InformationAndStatus)
{
    const std::vector<Branch> device = {
        {"Call Servers", {"calls1.example", "Active", "calls2.example"}},
        {"Network", {"YES", "192.0.2.42"}},
        {"WLAN", {"Office", "harbour-voice", "Auto-RSSI"}},
        {"HTTP", {"Directories URL", "http://"}},
        {"Locale", {"English", "Europe"}},
        {"Security", {"Non Secure", "Full"}},
        {"QoS", {"CS3", "Default"}},
    };
    const std::vector<Branch> status = {
        {"Status Messages", {"Configuration"}},
        {"Network Statistics", {"Up Time", "FcsErr"}},
        {"Call Statistics", {"Rcvr Codec", "Avg Jitter"}},
        {"Firmware Versions", {"KXP5183-1.0.0", "BL-SIM-1.0", "3.7.1.12"}},
        {"Site Survey", {"4c:10", "62:a4"}, {{"5b:71", {"02:1a:30:00:5b:71", "-74"}}}},
    };
    openSettings();
    // walk() saves only the screens that a line opens, so the top list needs a picture of its own.
    saveScreen("settings");
    walk({{"Security", {"Non Secure"}, {{"CTL File", {"Fingerprint"}}, {"Trust List", {"Trusted servers"}}}},
          {"USB", {"Enabled", "198.51.100.2"}},
          {"Device Information", {}, device},
          {"Model Information", {"KXP-5183", "SIM00001234"}},
          {"Status", {}, status}});
}

TEST_F(SettingsTreeTest, StatisticsTurnPagesRefreshAndClear)
{
    phone.wlan.setSignal(WlanManager::kNoSignal);  // so that the counters stand still
    openSettings({"Status", "Network Statistics"});
    press("up down");
    ASSERT_TRUE(shows("RcvBeacons"));
    EXPECT_TRUE(isShown("TxErr"));
    EXPECT_TRUE(isShown("/48"));
    saveScreen("settings-statistics-page-2");
    pressSoftKey("Clear");
    EXPECT_TRUE(stopsShowing("/48"));
    press("down down down");
    EXPECT_TRUE(shows("MaxFail"));
    pressSoftKey("Back");

    pick("Site Survey");
    // Without a signal the survey lists no access point; the new level must then appear without a
    // key being pressed.
    EXPECT_FALSE(isShown("4c:10"));
    phone.wlan.setSignal(2);
    EXPECT_TRUE(shows("-68"));
    pressSoftKey("Back");

    pick("Call Statistics");
    press("down down down");
    ASSERT_TRUE(shows("SevConcealSecs"));
    // Checks both ways: the line must be there in the first build and absent from the second.
    EXPECT_EQ(isShown("DSCP"), !kSecondBuild);
    pressSoftKey("Back");
    pressSoftKey("Back");
    EXPECT_TRUE(isHighlighted("Status"));
}

TEST_F(SettingsTreeTest, StatusMessagesShowAsTheyAreAndCanBeCleared)
{
    boot();
    // An entity and an opening tag in the message must come out as plain characters; taken as
    // markup, they would spoil the page that lists it.
    GUI_AddStatusMessage(0, "a&amp;b <card");
    openSettings({"Status", "Status Messages"});
    EXPECT_TRUE(shows("<card"));
    pressSoftKey("Clear");
    EXPECT_TRUE(stopsShowing("Configuration"));
    // Clearing has to reach the disk as well as the screen.
    EXPECT_FALSE(fileExists(STATUS_MSG_PATH));
}

TEST_F(SettingsTreeTest, TheVolumePopUpGivesTheScreenBack)
{
    openSettings({"Phone Settings", "Keypad Settings"});
    highlight("Keypad Tone");
    press("volup");
    // The line vanishes while the pop-up covers it. No further key is pressed, so the pop-up
    // closes by itself and must leave the same line highlighted.
    ASSERT_TRUE(stopsShowing("Keypad Tone"));
    ASSERT_TRUE(waitFor([] { return isHighlighted("Keypad Tone"); }));
    // Back leads to the parent list, so the pop-up has left no level of its own behind.
    pressSoftKey("Back");
    EXPECT_TRUE(isHighlighted("Keypad Settings"));
}

TEST_F(SettingsTreeTest, RestrictedAccessOpensOnlyThePhoneSettings)
{
    phone.config.edit([](CfgSegment& config) { config.ui.settingsAccess = SETTINGS_ACCESS_RESTRICTED; });
    openSettings();
    saveScreen("settings-restricted");
    for (int line = 2; line <= 7; ++line) {
        type(std::to_string(line));
        EXPECT_TRUE(shows("That key is not active here")) << line;
        EXPECT_TRUE(isShown("Phone Settings")) << line;
    }
    type("1");
    EXPECT_TRUE(shows("Sound Settings"));
}

TEST_F(SettingsTreeTest, HiddenSettingsDoNotOpen)
{
    phone.config.edit([](CfgSegment& config) { config.ui.settingsAccess = SETTINGS_ACCESS_HIDDEN; });
    openSettings();
    EXPECT_TRUE(shows("Settings access disabled!"));
    EXPECT_FALSE(isShown("Phone Settings"));
}

TEST_F(SettingsTreeTest, TheHookKeysLeaveFromAnyDepth)
{
    openSettings({"Phone Settings", "Sound Settings", "Alert Pattern"});
    press("onhook");
    ASSERT_TRUE(showsIdleScreen());
    openSettings({"Status"});
    press("offhook");
    // Going off hook does two things here: the key reaches the call side as an event, and the
    // settings close.
    EXPECT_TRUE(receives(phone.calls.events, &CallEvent::code, SK_CODE_KEY_OFFHOOK));
    EXPECT_TRUE(stopsShowing("Site Survey"));
}

}  // namespace
