/*
 * Checks the idle screen of a booted telephone from the outside: tests change settings, line state
 * or accessories, press keys or post messages to the gui's queue, and then look at the screen.
 * What leaves the telephone is read from the recorded call signalling events, the audio requests
 * and the targets a scripted server was asked for. Settings that matter at the start are edited
 * before booting, and some are edited again while the telephone runs. A change to the line needs a
 * status bar message to be drawn, which the fixture sends along with it.
 */
#include "base/build_variant.h"
#include "base/text.h"
#include "lib5183/audio.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "tests/support/phone_icons.h"
#include "tests/support/phone_test.h"
#include "tests/support/scripted_server.h"
#include "tests/support/xml_objects.h"

namespace {

class IdleScreenTest : public PhoneTest {
protected:
    /// Sends a request to the idle screen, as another process would.
    void request(const char* href)
    {
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF, href);
        settle();
    }

    // The message carries no text; it makes the status line draw the stored number and label
    // again. Unlike request, this returns without settling.
    static void setLine(const char* number, const char* label)
    {
        setPrimaryLineNumber(number, label);
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_STATUS_BAR, nullptr);
    }
};

TEST_F(IdleScreenTest, TheStatusLineNamesTheLineAndShowsTheClock)
{
    // Templates of plain signs make the clock's text independent of the time of the run. The time
    // stands before the date, hence "-- ++".
    SIG3GUI_setTimeTemplate("--");
    SIG3GUI_setDateTemplate("++");
    boot();
    EXPECT_TRUE(shows(kLineLabel));
    EXPECT_TRUE(shows("-- ++"));

    // With an empty label the status line falls back to the number.
    setLine("5550100", "");
    EXPECT_TRUE(shows("5550100"));

    phone.calls.setRegistered(false);
    EXPECT_TRUE(stopsShowing("5550100"));
    EXPECT_TRUE(stopsShowing("-- ++"));
    // An unregistered telephone refuses the key with a message, and call signalling must not hear
    // of it.
    press("right");
    EXPECT_TRUE(shows("That key is not active here"));
    saveScreen("idle-unregistered");
    EXPECT_EQ(phone.calls.events.count(&CallEvent::code, SK_CODE_BASIC_KEY_RIGHT), 0);
}

TEST_F(IdleScreenTest, ALineLabelIsOnlyText)
{
    boot();
    // The label looks like markup on purpose. If it were parsed, the tag would vanish and the
    // entity would shrink to a bare ampersand, so finding the exact text shows that it was
    // escaped.
    setLine("1", "<card>&amp;");
    EXPECT_TRUE(shows("<card>&amp;"));
}

TEST_F(IdleScreenTest, IconsComeAndGoAndALongNameGivesWayToThem)
{
    boot();
    // The label is too long to stand beside all the icons. It ends in 42, so finding those digits
    // shows that its tail can still be read.
    setLine("1", "A very long label for this one line 42");
    GUI_setMuteStatus(1);
    GUI_setKeypadLock(1);
    setCFwdAll(1);
    AUD_setAudioPath(AUD_PATH_SPEAKER);
    phone.wlan.setSignal(WlanManager::kNoSignal);
    for (const char* icon : {"icon_mute.png", "icon_key_lock.png", "icon_speaker.png", "icon_nosignal.png"})
        EXPECT_TRUE(showsIcon(icon));
    EXPECT_TRUE(showsIcon("icon_forwarded.png", 6));
    EXPECT_TRUE(shows("42"));
    saveScreen("idle-all-icons");

    GUI_setMuteStatus(0);
    setCFwdAll(0);
    // Only the mute, the forwarding and the signal change here; the lock was not lifted, so its
    // icon has to survive the redraw.
    phone.wlan.setSignal(2);
    EXPECT_TRUE(showsIcon("icon_signal_2.png"));
    EXPECT_TRUE(stopsShowingIcon("icon_mute.png"));
    EXPECT_TRUE(showsIcon("icon_key_lock.png"));
    EXPECT_TRUE(shows("42"));
    saveScreen("idle-long-name");
}

// The three settings and the icon they should give. The name serves twice, in the icon's file name
// and as the suffix of the test's name, so it may hold only letters, digits and underscores.
struct RingerCase {
    std::uint16_t silent, vibrate, pattern;
    const char* name;
};

class RingerIconTest : public IdleScreenTest, public testing::WithParamInterface<RingerCase> {};

TEST_P(RingerIconTest, FollowsTheSettingsAndTheDock)
{
    phone.config.edit([](CfgSegment& config) {
        config.globalMode.silentMode = GetParam().silent;
        config.globalMode.vibrateMode = GetParam().vibrate;
        config.globalMode.alertPattern = GetParam().pattern;
        config.globalMode.dockRingVolume = 5;
    });
    const std::string icon = std::string("icon_") + GetParam().name + ".png";
    boot();
    EXPECT_TRUE(showsIcon(icon));

    phone.connect(Accessory::Dock, true);
    // Waits for the dock's own icon first. Without that, the next check could look at the screen
    // before the dock has taken effect.
    ASSERT_TRUE(showsIcon("icon_docked.png"));
    // In the dock only the silent case keeps its icon, and only in the primary build; "vibrate"
    // and "vibring" disappear in both builds.
    EXPECT_TRUE(GetParam().silent && !kSecondBuild ? showsIcon(icon) : stopsShowingIcon(icon));
}

INSTANTIATE_TEST_SUITE_P(Modes, RingerIconTest,
                         testing::Values(RingerCase{1, 1, ALERT_RING_ONLY, "no_ringer"},
                                         RingerCase{0, 1, ALERT_VIBRATE_AND_RING, "vibrate"},
                                         RingerCase{0, 0, ALERT_VIBRATE_THEN_RING, "vibring"}),
                         [](const auto& test) { return test.param.name; });

TEST_F(IdleScreenTest, TheKeysThatOpenAServiceTellTheServerWhoAsks)
{
    const std::string name = "KXP0251830A1B2C";
    const std::string whoAsks = "locale=French_France&name=" + name + "&id=4021";
    // The key decides what is appended. Left sends the name and then the locale, while select and
    // ptt send the locale, the name and the id. In the ptt case #DEVICENAME# is replaced by the
    // name, and as the address already has a query, the rest is joined with an ampersand instead
    // of a question mark.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"left", "/page", "/page?name=" + name + "&locale=French_France"},
        {"select", "/page", "/page?" + whoAsks},
        {"ptt", "/page?talker=#DEVICENAME#", "/page?talker=" + name + "&" + whoAsks},
    };
    ScriptedServer server;
    server.reply("/page", httpOk(textObject("Welcome")));
    phone.config.edit([&](CfgSegment& config) {
        fillField(config.ui.userLocaleName, "French_France");
        fillField(config.urls.services, server.url("/page"));
    });
    boot();
    for (const auto& [key, path, target] : cases) {
        const std::string url = server.url(path);
        // Edited while the telephone runs, so each key must use the address as it is at the moment
        // of the press.
        phone.config.edit([&](CfgSegment& config) { fillField(config.urls.services, url); });
        press(key);
        ASSERT_TRUE(shows("Welcome")) << key;
        EXPECT_EQ(server.targets().back(), target);
        press("onhook");
        ASSERT_TRUE(showsIdleScreen());
    }
}

TEST_F(IdleScreenTest, TheKeysThatOpenAServiceNeedAUrl)
{
    // A terminator in the first byte makes the address an empty string. Left and select then name
    // the missing address, while ptt counts as a key without a function.
    phone.config.edit([](CfgSegment& config) { config.urls.services[0] = '\0'; });
    boot();
    for (const auto& [key, reason] : {std::pair{"left", "URL not configured!"},
                                      {"ptt", "That key is not active here"},
                                      {"select", "URL not configured!"}}) {
        press(key);
        EXPECT_TRUE(shows(reason)) << key;
    }
}

TEST_F(IdleScreenTest, DialRequestsReachCallSignallingWithTheirNumbers)
{
    boot();
    const std::tuple<const char*, int, std::string> cases[] = {
        {"event=DO_DIAL&amp;dial=100", SK_CODE_DIAL_NUMBER, "100"},
        {"event=DO_AUTODIAL&amp;dial=200", SK_CODE_AUTODIAL, "200"},
        {"event=DIAL_PREDDIAL&amp;phone=0123456789012345678901234567890123456789", SK_CODE_DIAL_NUMBER,
         "01234567890123456789012345678901"},
    };
    // Taken by value, because the expected number is resized below. In the last case forty digits
    // are sent and only the first 32 may arrive.
    for (auto [href, code, number] : cases) {
        phone.calls.events.clear();
        request(href);
        // The event's data is compared as a whole field, so a short number such as "100" is filled
        // up with null characters to the field's size.
        number.resize(SK_EVENT_DATA_SIZE);
        EXPECT_TRUE(receives(phone.calls.events, &CallEvent::data, number)) << href;
        EXPECT_EQ(phone.calls.events.count(&CallEvent::code, code), 1) << href;
    }
}

TEST_F(IdleScreenTest, AStreamPlaysAtItsVolumeUntilTheOnHookKey)
{
    boot();
    AUD_setVolume(AUD_VOLUME_SPEAKER, 5);
    // The last part of the address, 50, sets the volume for the stream: the speaker goes from 5 to
    // 3. The on-hook key has to bring back the 5.
    request("event=DO_RTPRX&amp;url=//239.1.2.3:20500:50");
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_OPEN_HOOT_EGRESS_CHANNEL));
    EXPECT_TRUE(showsIcon("icon_speaker.png"));
    EXPECT_EQ(AUD_getVolume(AUD_VOLUME_SPEAKER), 3);
    saveScreen("idle-stream");

    press("offhook");
    EXPECT_EQ(AUD_getAudioPath(), AUD_PATH_HANDSET);
    EXPECT_EQ(phone.calls.events.count(&CallEvent::code, SK_CODE_KEY_OFFHOOK), 0) << "it only moves the stream";

    press("onhook");
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_CLOSE_HOOT_EGRESS_CHANNEL));
    EXPECT_EQ(AUD_getVolume(AUD_VOLUME_SPEAKER), 5);
    EXPECT_TRUE(stopsShowingIcon("icon_speaker.png"));
}

}  // namespace
