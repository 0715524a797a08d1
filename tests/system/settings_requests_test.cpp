// The settings under requests that no soft key offers. The browser runs on the test's own thread.
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/menu_position.h"
#include "gui/apps/settings/presentation.h"
#include "gui/apps/settings/settings_app.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/queue.h"
#include "lib5183/audio_media.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/fifo.h"
#include "lib5183/gui_messages.h"
#include "lib5183/init_client.h"
#include "lib5183/status_messages.h"
#include "lib5183/utilities.h"
#include "sim/audio_process.h"
#include "sim/config_manager.h"
#include "sim/init_process.h"
#include "tests/support/browser_test.h"

namespace {

// Requests go straight to the browser, so a test can send them in an order or with values that no
// key would produce. Results are read from the configuration, the main list and the prompts in the
// same process, without a simulated keypad or screen in between.
class SettingsRequestsTest : public BrowserTest {
protected:
    /// Posts events, each given as "EVENT&name=value...".
    static void send(std::initializer_list<std::string_view> events)
    {
        // The loop variable is a copy of the view, which takeUntil shortens piece by piece.
        // "LISTSELECT&src=netpro" becomes event=LISTSELECT and src=netpro; an event without
        // parameters leaves nothing for the inner loop.
        for (std::string_view rest : events) {
            Href request;
            request.add("event", takeUntil(rest, "&"));
            while (!rest.empty()) {
                const std::string_view name = takeUntil(rest, "=");
                request.add(name, takeUntil(rest, "&"));
            }
            postRequest(request);
        }
    }

    static void open() { send({"APP_REQUEST&target=settings"}); }

    // Leaves profile 1 open for editing, so later checks look at wlanProfiles[1]. LDK_UNLOCK
    // switches the lock over rather than only opening it: sent once more, it locks again.
    static void openUnlockedProfile()
    {
        open();
        send({"LISTSELECT&src=netpro", "LDK_UNLOCK", "LIST_SELECT&sel=1&reason=edit"});
    }

    /// The value of the edit field of that name, or a text that no field holds when there is none.
    static std::string fieldValue(std::string_view name)
    {
        for (const ListItemPtr& item : WIN_mainList().items) {
            if (item->name == name)
                return item->value;
        }
        return "(no field)";
    }

    /// The texts of the list's items, on one line.
    static std::string listText()
    {
        // Each item ends in a bar, and line breaks inside an item become spaces, so one pattern
        // can cover a label and its value or even several items.
        std::string text;
        for (const ListItemPtr& item : WIN_mainList().items)
            text += item->text + '|';
        std::ranges::replace(text, '\n', ' ');
        return text;
    }

    /// Everything but the status, which is not the user's.
    std::string stored()
    {
        // The copy is compared byte by byte, so a change to any setting shows, not only to those a
        // test has in mind. Without the clearing, a status update in between would look like a
        // save.
        CfgSegment segment = config.read();
        segment.status = {};
        return std::string(bytesOf(segment));
    }

    /// Sends every request that saves something that the lock guards, from the screen it belongs to.
    static void tryEverySave()
    {
        // Each save follows the request for its own screen, since a save from elsewhere might be
        // ignored for that reason alone and prove nothing about the lock.
        send({"NETCFG", "NCEDIT&var=HVR", "CFGSAVE&src=net", "WLANCFG", "WLANVALIDATE&var=WLANSSID&val=x",
              "CFGSAVE&src=wlan&secmode=3", "CFGSAVE&src=wlan&primary=2", "LISTSELECT&src=secmode",
              "LIST_SELECT&sel=4&reason=save", "BACK&reason=save"});
    }

    ConfigManager config{"http://127.0.0.1"};
};

TEST_F(SettingsRequestsTest, NothingIsSavedWhileLockedBlockedOrRestricted)
{
    openUnlockedProfile();
    // The profile screen stays open while the lock closes again, so the saves come from a screen
    // that was reached legitimately.
    send({"LDK_UNLOCK"});
    std::string before = stored();
    tryEverySave();
    send({"USBCONFIG", "USBVALIDATE&var=USBDHCP&val=0", "CFGSAVE&src=usb"});
    EXPECT_TRUE(stored() == before) << "locked";

    // The block is stored before the comparison copy is taken, so this edit does not count as a
    // change.
    config.edit([](CfgSegment& segment) { segment.ui.profileLocked[1] = 1; });
    before = stored();
    openUnlockedProfile();
    tryEverySave();
    EXPECT_TRUE(stored() == before) << "blocked";

    config.edit([](CfgSegment& segment) { segment.ui.profileLocked[1] = 0; });
    // The profile is opened while access is still full, and the restriction comes afterwards. The
    // saves therefore have to check the access themselves and cannot rely on the menu having kept
    // the user out.
    send({"SETTINGS", "LISTSELECT&src=netpro", "LIST_SELECT&sel=1&reason=edit"});
    config.edit([](CfgSegment& segment) { segment.ui.settingsAccess = SETTINGS_ACCESS_RESTRICTED; });
    before = stored();
    tryEverySave();
    EXPECT_TRUE(stored() == before) << "restricted";

    config.edit([](CfgSegment& segment) { segment.ui.settingsAccess = SETTINGS_ACCESS_FULL; });
    // The same requests now succeed. Without this last round, the three comparisons above would
    // also pass if the requests had never been able to save anything.
    tryEverySave();
    EXPECT_EQ(config.read().misc.hvrEnabled, 0);
    EXPECT_EQ(config.read().wlanProfiles[1].securityMode, WLAN_SECURITY_EAP_FAST);
    EXPECT_EQ(config.read().wlanProfiles[1].transmitKey, 2);
}

TEST_F(SettingsRequestsTest, IndexesOutsideTheirListsChangeNothing)
{
    openUnlockedProfile();
    const std::string before = stored();
    // One index below the list, one beyond it, one that is no number, and 4294967297, which is 2
    // to the power of 32 plus 1: cut to 32 bits it would become 1, a valid index.
    for (const std::string index : {"-1", "77", "4294967297", "x"}) {
        // Each line goes on to the request that would store the index, because a bad selection may
        // do harm only when it is saved.
        send({"LISTSELECT&src=netpro", "SETCURSEL&sel=" + index, "LIST_SELECT&sel=" + index, "BACK&reason=save"});
        send({"LISTSELECT&src=wepkeylen&no=" + index, "LIST_SELECT&reason=save&sel=" + index});
        send({"LISTSELECT&src=timeout", "LIST_SELECT&reason=save&sel=" + index});
        send({"CFGSAVE&src=wlan&primary=" + index, "CFGSAVE&src=wlan&mode=" + index});
        send({"SEL_RINGTONE&line=" + index, "SEL_RINGTONE", "RING_SELECT&reason=select&ring=r" + index});
        send({"RING_SELECT&reason=apply&ring=r0", "SET_RINGLINE&line=" + index, "BACK&reason=save"});
        send({"SURVEYDETAIL&sel=" + index});
    }
    EXPECT_TRUE(stored() == before);
}

TEST_F(SettingsRequestsTest, LongTextsAreCutToTheirFields)
{
    // With no profile selected the edits below land in profile 0, and the hexadecimal key style
    // decides which phrases are accepted.
    config.edit([](CfgSegment& segment) {
        segment.status.selectedProfile = CFG_NO_PROFILE;
        segment.wlanProfiles[0].keyStyle = WLAN_KEY_STYLE_PSK_HEX;
    });
    open();
    const std::string text(200, 'a');
    // The order of the two phrases matters. The first is cut to 64 letters a, all of them
    // hexadecimal digits; the second has only 63 and must not replace it. The key text is refused
    // for its last character, g, which leaves the key empty.
    send({"NWKPROCONFIG", "LDK_UNLOCK", "WLANVALIDATE&var=WLANNAME&val=" + text,
          "WLANVALIDATE&var=WLANSSID&val=" + text, "WLANVALIDATE&var=WEPPHRASE&val=" + text,
          "WLANVALIDATE&var=WEPPHRASE&val=" + std::string(63, 'b'), "WLANVALIDATE&var=KEYSTR1&val=012345678g"});
    const WlanProfile profile = config.read().wlanProfiles[0];
    EXPECT_EQ(profile.name, text.substr(0, 63));
    EXPECT_EQ(profile.enabled, 1);
    // The name fills its 32 characters completely, so its length is kept in a field of its own.
    EXPECT_EQ(fieldView(profile.ssid), text.substr(0, 32));
    EXPECT_EQ(profile.ssidLength, 32);
    EXPECT_EQ(profile.passPhrase, text.substr(0, 64));
    EXPECT_STREQ(profile.wepKeys[0].material, "");
}

TEST_F(SettingsRequestsTest, AFactoryResetNeedsItsQuestionOnTheScreen)
{
    open();
    // Tries the reset without a question, then after asking on the main menu, then on the phone
    // settings before asking. The last request does bring up the question, but it goes unanswered.
    send({"FACTRESET", "LDK_FACTRESET", "FACTRESET", "PHONESET", "FACTRESET", "LDK_FACTRESET"});
    // Long enough for the question to leave the screen, so the answer that follows comes too late.
    tickSeconds(4);
    send({"FACTRESET"});
    EXPECT_FALSE(fileExists("/tmp/do_facrst"));
    // Puts a link where the marker will be made. Writing through it would create the file it
    // points to, which the last check rules out.
    linkPath("/tmp/do_facrst", "/etc/made");
    send({"LDK_FACTRESET", "FACTRESET"});
    EXPECT_TRUE(fileExists("/tmp/do_facrst"));
    EXPECT_FALSE(fileExists("/etc/made")) << "the marker is made in place of a link at its name";
}

TEST_F(SettingsRequestsTest, AQuestionOutlivesARefreshOfTheStatusLine)
{
    send({"APP_REQUEST&target=basic"});
    open();
    send({"PHONESET", "LDK_FACTRESET"});
    // Redraws the status line of the basic application, which is why that one was started first.
    BAS_showStatusBar();
    settleBrowser();
    EXPECT_EQ(GUI_topPromptText(), "Start factory reset now?");
}

TEST_F(SettingsRequestsTest, EventsAreIgnoredWhileTheApplicationIsNotRunning)
{
    const std::string before = stored();
    // The same parsed request is dispatched twice, so the only difference between being refused
    // and being taken is whether the settings are running.
    const KvlPtr request(KVL_createStringList());
    KVL_parseQuery("href=settings&event=VARSUBMIT&var=t&val=45", request.get());
    EXPECT_FALSE(SET_dispatch(request.get()));
    EXPECT_TRUE(stored() == before);

    open();
    EXPECT_TRUE(SET_dispatch(request.get()));
    EXPECT_EQ(config.read().globalMode.screenSaverTimeout, 45);
}

TEST_F(SettingsRequestsTest, ACoveredInputComesBackWithWhatWasTyped)
{
    // The number inputs expect the digits themselves; the text inputs start with letters, where 2
    // gives a and 3 gives d.
    const struct {
        const char* opening;
        Screen input;
        const char* field;
        const char* typed;  ///< by the keys 2 and 3, the second of which is still being chosen when the cover comes
    } cases[] = {
        {"NETCFG&_=&NCEDIT&var=DHCP&_=&NCEDIT&var=IPAddr", Screen::NetworkInput, "val", "23"},
        {"WLANCFG&_=&WLANEDIT&var=WLANSSID", Screen::WlanInput, "val", "ad"},
        {"WLANCFG&_=&WLANEDIT&var=WEPPASS", Screen::WlanInput, "val", "ad"},
        {"WLANCFG&_=&WLANEDIT&var=KEYSTR2", Screen::WepKeyInput, "val", "ad"},
        {"NWKPROCONFIG&_=&WLANEDIT&var=WLANNAME", Screen::ProfileNameInput, "val", "ad"},
        {"USBCONFIG&_=&USBEDIT&var=USBDHCP&_=&USBEDIT&var=USBIP", Screen::UsbInput, "val", "23"},
        {"PHONESET&_=&VAREDIT&var=timeout", Screen::NumberInput, "val", "23"},
        {"SECCONFIG&_=&LSC_UPDATE", Screen::LscInput, "authstr", "23"},
    };
    for (const auto& [opening, input, field, typed] : cases) {
        SCOPED_TRACE(opening);
        openUnlockedProfile();
        // The requests of a row are separated by "&_=&", as a plain "&" already separates the
        // parameters within one request.
        std::string_view rest = opening;
        while (!rest.empty())
            send({takeUntil(rest, "&_=&")});
        ASSERT_TRUE(SET_isShowing(input));
        tapKeys({Key::Digit2, Key::Digit3});

        send({"APP_REQUEST&target=other"});
        // The covering input uses the name val too, so a value taken from the wrong application
        // would be noticed.
        showCard(R"(<window><item type="input" name="val" value="other"/></window>)");
        send({"APP_RELEASE"});
        EXPECT_TRUE(SET_isShowing(input));
        EXPECT_THAT(fieldValue(field), testing::EndsWith(typed));
        // Discards the events sent so far, so that the next look finds only what the Select key
        // submits.
        takeEvents();
        tapKey(Key::Select);
        // The input may already hold a value, so the typed text need only end it: for "ad" both
        // "val=ad" and "val=xad" match, but "val=adx" does not.
        const std::string sent = std::string(field) + "=[^&]*" + typed + "(&|$)";
        EXPECT_THAT(takeEvents(), testing::Contains(testing::ContainsRegex(sent)));
        send({"APP_RELEASE"});
    }
}

TEST_F(SettingsRequestsTest, ALateRefreshDoesNotBringItsScreenBack)
{
    open();
    // All but the first are refreshes of other screens, marked by rep or repeat. They arrive when
    // the status menu is already showing and must not replace it.
    send({"STATUS", "NETSTAT&rep=1", "CALLSTAT&rep=1", "SURVEY&repeat=1", "SURVEYDETAIL&sel=0&rep=1",
          "SECCONFIG&repeat=1"});
    EXPECT_TRUE(SET_isShowing(Screen::StatusMenu));
}

TEST_F(SettingsRequestsTest, TheModeKeySwitchesATextInputBetweenDigitsAndLetters)
{
    openUnlockedProfile();
    // The input starts with letters. The first switch makes key 2 give the digit, the second makes
    // it give a, and the two together are saved as "2a".
    send({"WLANCFG", "WLANEDIT&var=WEPUSER", "TOGGLE&keys=wlancfginputkeys"});
    tapKey(Key::Digit2);
    send({"TOGGLE&keys=wlancfginputkeys"});
    tapKeys({Key::Digit2, Key::Select});
    EXPECT_STREQ(config.read().wlanProfiles[1].userName, "2a");
}

TEST_F(SettingsRequestsTest, ThePositionStackKeepsItsFirstThirtyTwoLines)
{
    open();
    // The highlight stands still during these pushes, so all the entries are alike and only the
    // push after the next Down carries a different line.
    for (int i = 0; i < 32; ++i)
        SET_pushMenuPos();
    tapKey(Key::Down);
    SET_pushMenuPos();
    // Moves off the line once more, so the final check sees a restored highlight and not one that
    // never moved.
    tapKey(Key::Down);
    SET_popMenuPos();
    settleBrowser();
    EXPECT_EQ(WIN_listHighlight(), 1);
}

TEST_F(SettingsRequestsTest, StatusMessagesFollowTheTwelveHourClock)
{
    // The dots stand for the seconds. Hour 0 has to be written as 12 with a, and hour 12 as 12
    // with p; the second build keeps the 24 hours.
    const std::pair<int, const char*> cases[] = {
        {0, kSecondBuild ? "00:05:.. up" : "12:05:..a up"},
        {12, kSecondBuild ? "12:05:.. up" : "12:05:..p up"},
        {23, kSecondBuild ? "23:05:.. up" : "11:05:..p up"},
    };
    SIG3GUI_setTimeTemplate("h:i");
    open();
    for (const auto& [hour, expected] : cases) {
        LocalTime now = {};
        GUI_fillLocalTime(now, GUI_currentTime());
        // Seconds from now to 5 minutes and 30 seconds past the wanted hour. At 14:20:10, hour 0
        // gives (10 * 60 + 5 - 20) * 60 + 30 - 10 = 35120, which ends at 00:05:30. The added 24
        // keeps the result positive, and the half minute leaves room for a slow run.
        const int ahead = ((24 + hour - now.hour) * 60 + 5 - now.minute) * 60 + 30 - now.second;
        StatusMsgRecord record = {};
        fillField(record.text, std::to_string(lib_getSystemClock(nullptr) + ahead) + " up");
        writeFile(STATUS_MSG_PATH, bytesOf(record));
        send({"STATUSMSG"});
        EXPECT_THAT(listText(), testing::ContainsRegex(expected));
    }
}

TEST_F(SettingsRequestsTest, TheFallbackRouterAndFastRoamingAreNamed)
{
    // The address is one number with its first part in the highest byte; the lowest byte, 0x63, is
    // the 99 in the list.
    SIG3GUI_setWMBT("", 0xC0000263, 2000);
    open();
    send({"DEV_KRVINFO"});
    EXPECT_THAT(listText(), testing::ContainsRegex("192.0.2.99.*WMBT"));

    for (const auto& [keyManagement, label] : {std::pair(WLAN_AKM_WPA2, "WPA2 + VZTR"), {WLAN_AKM_NONE, "VZTR"}}) {
        config.edit([keys = keyManagement](CfgSegment& segment) {
            segment.status.association.keyManagement = keys;
            segment.status.association.fastRoaming = 1;
        });
        send({"DEV_WLANINFO"});
        EXPECT_THAT(listText(), testing::HasSubstr(label));
        // The label without key management is also part of a wrong "None + VZTR", so the check
        // above would not notice it.
        EXPECT_THAT(listText(), testing::Not(testing::HasSubstr("None + ")));
    }
}

TEST_F(SettingsRequestsTest, ALineGetsItsDefaultRingBack)
{
    config.edit([](CfgSegment& segment) { fillField(segment.globalMode.ringNames[2], "own.raw"); });
    open();
    send({"RINGS", "CUR_RINGTONE", "SEL_RINGTONE&line=2", "DEFAULT_RING"});
    EXPECT_STREQ(config.read().globalMode.ringNames[2], "");
    // Entry 0 must stay filled: the request clears the ring of the chosen line only.
    EXPECT_STRNE(config.read().globalMode.ringNames[0], "");
}

TEST_F(SettingsRequestsTest, AnEraseThatFailsIsNotReportedAsDone)
{
    open();
    send({"SECCONFIG", "CTLERASE"});
    EXPECT_EQ(GUI_topPromptText(), "Settings Locked!");
    send({"LDK_UNLOCK"});
    // Lets the first message disappear, so that the prompt on top is the one from the second
    // attempt.
    tickSeconds(6);
    send({"CTLERASE"});
    EXPECT_EQ(GUI_topPromptText(), "CTL erase failed!");
    EXPECT_TRUE(SET_isShowing(Screen::Security));
}

TEST_F(SettingsRequestsTest, SavingThePhoneSettingsKeepsWhatWasChosenAndGoesToTheMainMenu)
{
    open();
    // This selection carries no reason=save, so it changes the cached mode but not the
    // configuration.
    send({"PHONESET", "DISPLAY_SET", "LISTSELECT&src=timeout", "LIST_SELECT&sel=2"});
    const int chosen = SET_cache().mode.screenSaverTimeout;
    // Stops the test if the chosen timeout is already stored, as the save could then not be seen.
    ASSERT_NE(config.read().globalMode.screenSaverTimeout, chosen);
    send({"NVSAVE"});
    EXPECT_EQ(config.read().globalMode.screenSaverTimeout, chosen);
    EXPECT_TRUE(SET_isShowing(Screen::MainMenu));
}

TEST_F(SettingsRequestsTest, AnInputShowsOnlyTheScreensThatTakeOneAgain)
{
    // The input needs both var and val; an empty val counts as given, a missing one does not.
    const struct {
        const char* screen;
        const char* input;
        bool shownAgain;
    } cases[] = {
        {"SETTINGS", "INPUT&var=name&val=Office", true}, {"NETCFG", "INPUT&var=name&val=", true},
        {"SECCONFIG", "INPUT&var=name&val=x", true},     {"NETCFG", "INPUT&var=name", false},
        {"NETCFG", "INPUT&val=Office", false},           {"PHONESET", "INPUT&var=name&val=Office", false},
        {"STATUS", "INPUT&var=name&val=Office", false},
    };
    open();
    for (const auto& [screen, input, shownAgain] : cases) {
        send({screen});
        // Moves off the first line, so that a highlight which is merely reset differs from one
        // that is restored.
        tapKey(Key::Down);
        const std::string shown = listText();
        const int line = WIN_listHighlight();
        SET_pushMenuPos();  // as the screen that asks for the input does
        showCard(R"(<window><item type="menu">covered</item></window>)");
        send({input});
        EXPECT_EQ(listText() == shown, shownAgain) << screen << " " << input;
        if (shownAgain) {
            EXPECT_EQ(WIN_listHighlight(), line) << screen;
        }
        // Rows whose screen is not shown again leave their pushed position behind, which would
        // otherwise be popped in a later row.
        SET_posStackReset();
    }
}

TEST_F(SettingsRequestsTest, MessagesLeavesTheSettingsForTheVoiceMail)
{
    // The test itself receives on the queue of the call signalling, which has to exist before the
    // request is sent.
    GuiQueue callSignalling;
    GUI_createQueue(callSignalling, SK_QUEUE_PATH);
    open();
    send({"PHONESET", "MESSAGES"});
    EXPECT_FALSE(SET_isBusy());
    std::vector<int> codes;
    while (const EvqMsgPtr frame = GUI_pollFrame(callSignalling))
        codes.push_back(static_cast<int>(frame->type >> SK_CODE_SHIFT & 0xFF));
    EXPECT_THAT(codes, testing::Contains(SK_CODE_CALLVM));
    GUI_closeQueue(callSignalling);
}

TEST_F(SettingsRequestsTest, TheRebootQuestionRestartsNothing)
{
    InitProcess init;
    open();
    send({"PHONESET", "LDK_REBOOT"});
    EXPECT_THAT(listText(), testing::HasSubstr("Restart the phone now?"));
    send({"REBOOT"});
    EXPECT_THAT(logText(), testing::HasSubstr("SIG3_UnRegAndWatchDogStop"));
    ASSERT_EQ(SendPowerOnKeyEventToInit(), 0);  // init has heard of everything before this
    ASSERT_TRUE(waitFor([&] { return !init.commands.all().empty(); }));
    // The power-on event is the test's own and was sent last, so finding it alone proves that
    // REBOOT sent no command before it.
    EXPECT_THAT(init.commands.all(), testing::ElementsAre(testing::Field(&InitCmd::event, INIT_EVENT_POWER_ON_KEY)));
    EXPECT_THAT(init.signals(), testing::IsEmpty());
}

TEST_F(SettingsRequestsTest, SentCallStatisticsShowUntilTheStreamGivesItsOwn)
{
    AudioStreamStats sent = {};
    copyText(sent.receiverCodec, "G.722");
    sent.receiverPackets = 43'217;
    sent.severeConcealSeconds = 9'876;
    // The length is given in 32-bit words, not in bytes.
    ASSERT_EQ(fifoNameSend(GUI_QUEUE_PATH, GUI_MSG_CALL_STATISTICS, sizeof sent / sizeof(std::int32_t), &sent, 0), 0);
    settleBrowser();
    open();
    send({"STATUS", "CALLSTAT"});
    EXPECT_THAT(listText(), testing::AllOf(testing::HasSubstr("G.722"), testing::HasSubstr("43217")));
    send({"PAGE_DOWN", "PAGE_DOWN", "PAGE_DOWN"});
    EXPECT_THAT(listText(), testing::HasSubstr("9876"));

    // From here on a running stream supplies its own figures, and none of those sent before may
    // remain.
    const AudioProcess audio;
    send({"CALLSTAT"});
    // The list was left on a later page, while the codec stands on the first.
    send({"PAGE_UP", "PAGE_UP", "PAGE_UP"});
    EXPECT_THAT(listText(), testing::AllOf(testing::HasSubstr("G.711u"), testing::Not(testing::HasSubstr("G.722"))));
}

}  // namespace
