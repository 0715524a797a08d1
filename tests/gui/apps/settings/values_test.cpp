/*
 * Checks how settings become the text and choices on the screens: addresses, options, volumes, up
 * time, network and wireless values. Many tests fill the shared settings cache through
 * SET_changeCache and read it back through a tag's text, so the order of precedence between
 * sources is seen where it is used. The cache outlives a single test, so the fixture empties it
 * first. The last test reads and writes the ring output from two threads at once.
 */
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/option_lists.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/value_input.h"
#include "gui/apps/settings/volumes.h"
#include "gui/apps/settings/wlan_profiles.h"
#include "gui/locale/locale.h"
#include "lib5183/audio.h"
#include "tests/support/gui_block_test.h"

#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <tuple>

namespace {

// What the cache's lock lets out: copies, alone or together, but nothing that refers into the cache.
using settings_cache::kIsCopy;
static_assert(kIsCopy<int> && kIsCopy<std::string> && kIsCopy<UISettings> && kIsCopy<std::pair<int, std::string>> &&
              kIsCopy<std::optional<std::tuple<bool, GlobalModeSettings>>> && kIsCopy<std::array<int, 2>>);
// A reference, pointer or view would still point into the cache after the lock is released, when
// another thread may change it. One such member is enough to disqualify a pair, tuple or optional.
static_assert(!kIsCopy<const UISettings&> && !kIsCopy<const char*> && !kIsCopy<std::string_view> &&
              !kIsCopy<std::span<const int>> && !kIsCopy<std::pair<int, std::string_view>> &&
              !kIsCopy<std::optional<const char*>> && !kIsCopy<std::tuple<int, std::span<char>>>);

class SettingsValuesTest : public GuiBlockTest {
protected:
    void SetUp() override
    {
        change([](SettingsCache& cache) { cache = {}; });  // as the program starts, whatever an earlier test put in
        LOC_loadBuiltinPhrases();
    }

    /// Changes the cache as the thread that owns the screen does.
    template <typename Change>
    static void change(Change work)
    {
        SET_changeCache(work);
    }

    static const SettingsCache& cache() { return SET_cache(); }
};

TEST_F(SettingsValuesTest, AnAddressIsFourDecimalFieldsAndNothingElse)
{
    EXPECT_EQ(SET_parseDottedQuad("10.0.0.255"), inet_addr("10.0.0.255"));
    // Leading zeros do not make a field octal: 010 is ten and 09 is nine, where inet_addr would
    // read 010 as eight. Three digits are the limit, so 0001 is rejected below.
    EXPECT_EQ(SET_parseDottedQuad("010.0.0.09"), inet_addr("10.0.0.9"));
    EXPECT_EQ(SET_parseDottedQuad("0.0.0.0"), 0U);
    for (const char* text : {"", "0", "1.2.3", "1.2.3.", "1..2.3", "1.2.3.4.5", "256.1.1.1", "0001.1.1.1", "1.2.3.4x",
                             "-1.2.3.4", " 1.2.3.4", "#.2.3.4"})
        EXPECT_FALSE(SET_isDottedQuad(text)) << text;
    // The broadcast address has the same bits as inet_addr's error value and is no host, so it
    // comes back as 0.
    EXPECT_EQ(SET_hostAddress("255.255.255.255"), 0U);
}

TEST_F(SettingsValuesTest, AValueBetweenOptionsTakesTheOneBelow)
{
    // A value below the first option still takes index 0, as 5 does. 45 falls short of the 60 at
    // index 2 and takes index 1, and 500 takes the last option.
    for (const auto& [seconds, index] : {std::pair{5, 0}, {10, 0}, {45, 1}, {60, 2}, {500, 3}})
        EXPECT_EQ(SET_optionIndexOf(kDisplayTimeouts, seconds), index) << seconds;
    EXPECT_EQ(SET_optionLabel(kAlertPatterns, ALERT_VIBRATE_THEN_RING), "__Vibrate, Then Ring;");
}

TEST_F(SettingsValuesTest, TheScreensShowAndChangeOnlyTheLowByteOfTheRingOutput)
{
    // The high byte 0x5A stands for whatever else the field holds: reading must mask it off and
    // writing must put it back.
    change([](SettingsCache& cache) { cache.mode.ringOutput = 0x5A00 | RING_OUTPUT_HEADSET; });
    EXPECT_EQ(SET_ringOutput(), RING_OUTPUT_HEADSET);
    SET_setRingOutput(RING_OUTPUT_SPEAKER_AND_HEADSET);
    EXPECT_EQ(cache().mode.ringOutput, 0x5A00 | RING_OUTPUT_SPEAKER_AND_HEADSET);
}

TEST_F(SettingsValuesTest, UpTimeCountsDaysInWords)
{
    EXPECT_EQ(SET_formatUpTime(3'661), "01:01:01");
    // 90061 seconds are one day of 86400 plus 3661, which is one hour, one minute and one second.
    // The next case is one second short of three days, so it must still say 2 days.
    EXPECT_EQ(SET_formatUpTime(90'061), "1 day, 01:01:01");
    EXPECT_EQ(SET_formatUpTime(3 * 86'400 - 1), "2 days, 23:59:59");
}

TEST_F(SettingsValuesTest, OnlyTheSelectedProfileShowsTheLiveAddressing)
{
    // The address and the domain follow different rules. The live address hides the profile's own
    // as long as the selected profile is shown, while the live domain only fills in when the
    // profile has none.
    change([](SettingsCache& cache) {
        cache.liveNetwork.address = inet_addr("192.0.2.42");
        copyText(cache.liveNetwork.domainName, "leased.example");
        cache.networkProfile.address = inet_addr("10.0.0.5");
    });
    EXPECT_EQ(SET_tagText(Tag::IpAddress), "192.0.2.42");
    EXPECT_EQ(SET_tagText(Tag::Domain), "leased.example");

    change([](SettingsCache& cache) { copyText(cache.networkProfile.domainName, "own.example"); });
    EXPECT_EQ(SET_tagText(Tag::Domain), "own.example");
    // Profile 1 is shown but not selected, so the live address no longer applies and the profile's
    // own appears.
    change([](SettingsCache& cache) { cache.shownProfile = 1; });
    EXPECT_EQ(SET_tagText(Tag::IpAddress), "10.0.0.5");
}

TEST_F(SettingsValuesTest, TheFirstTftpServerFallsBackStepByStep)
{
    // Each step below adds a source that outranks those before it. From weakest to strongest: boot
    // server name, boot server address, TFTP server name, the server from DHCP, and the static
    // server once the profile uses static ones.
    const auto live = [](auto step) { change([&](SettingsCache& cache) { step(cache.liveNetwork); }); };
    live([](NetworkSettings& network) {
        copyText(network.tftpServerName, "0.0.0.0");
        copyText(network.bootServerName, "boot.example");
    });
    EXPECT_EQ(SET_tagText(Tag::Tftp1), "boot.example");
    live([](NetworkSettings& network) { network.bootServer = inet_addr("10.0.0.1"); });
    EXPECT_EQ(SET_tagText(Tag::Tftp1), "10.0.0.1");
    live([](NetworkSettings& network) { copyText(network.tftpServerName, "tftp.example"); });
    EXPECT_EQ(SET_tagText(Tag::Tftp1), "tftp.example");
    // The fallbacks serve the first server only; the second stays empty.
    EXPECT_EQ(SET_tagText(Tag::Tftp2), "");
    live([](NetworkSettings& network) { network.dhcpTftpServers[0] = inet_addr("10.0.0.2"); });
    EXPECT_EQ(SET_tagText(Tag::Tftp1), "10.0.0.2");
    live([](NetworkSettings& network) { network.staticTftpServers[0] = inet_addr("10.0.0.3"); });
    change([](SettingsCache& cache) { cache.networkProfile.useStaticTftp = 1; });
    EXPECT_EQ(SET_tagText(Tag::Tftp1), "10.0.0.3");
}

TEST_F(SettingsValuesTest, SsidAndKeysAreAsLongAsTheirRecordsSay)
{
    const auto profile = [](auto step) { change([&](SettingsCache& cache) { step(cache.wlanProfile); }); };
    // The array is filled to its end without a terminator, so only the stored length can end the
    // text. Lengths outside the array are pulled in: 900 shows 32 characters and -1 shows none.
    profile([](WlanProfile& wlan) { std::ranges::fill(wlan.ssid, 's'); });
    for (const auto& [length, shown] : {std::pair{5, 5}, {32, 32}, {900, 32}, {-1, 0}}) {
        profile([size = length](WlanProfile& wlan) { wlan.ssidLength = size; });
        EXPECT_EQ(SET_tagText(Tag::WlanSsid), std::string(shown, 's'));
    }

    profile([](WlanProfile& wlan) { std::ranges::fill(wlan.wepKeys[2].material, 'k'); });
    // Each case is bits, style and expected length. 40 bits are 5 bytes, shown as 10 characters in
    // style 0 and 5 in style 1; 128 gives 26 and 13. An unsupported size such as 64 shows nothing.
    const int cases[][3] = {{40, 0, 10}, {128, 0, 26}, {40, 1, 5}, {128, 1, 13}, {64, 1, 0}};
    for (const auto& [bits, style, length] : cases) {
        profile([keyBits = bits, keyStyle = style](WlanProfile& wlan) {
            wlan.wepKeys[2].bits = keyBits;
            wlan.keyStyle = keyStyle;
        });
        EXPECT_EQ(SET_tagText(Tag::WepKey3), std::string(length, 'k'));
    }
}

TEST_F(SettingsValuesTest, ATagWithoutAValueIsLogged)
{
    EXPECT_EQ(SET_formatTagValue(Tag::EraseConfiguration), std::nullopt);
    EXPECT_THAT(logText(), testing::HasSubstr("Unknown tag 1091"));
}

TEST_F(SettingsValuesTest, RecordsThatCannotBeReadKeepTheirContent)
{
    change([](SettingsCache& cache) {
        cache.liveNetwork.address = 7;
        copyText(cache.urls.authentication, "http://auth.example/");
    });
    // The load finds no record it can read, so the values set above must survive; clearing the
    // cache before reading would lose them.
    SET_loadSettingsCache();
    EXPECT_EQ(cache().liveNetwork.address, 7U);
    EXPECT_EQ(SET_getUrlSetting(UrlSetting::Authentication), "http://auth.example/");
}

TEST_F(SettingsValuesTest, OnlyTheDockingRingerCanBeSilent)
{
    // The docking ringer's level 0 has a word of its own, so its numbers match the levels. The
    // handset counts from one, which makes its level 0 "Level 1".
    EXPECT_EQ(SET_volumeLevelText(AUD_VOLUME_DOCK_RING, 0), "Silent");
    EXPECT_EQ(SET_volumeLevelText(AUD_VOLUME_DOCK_RING, 10), "Level 10");
    EXPECT_EQ(SET_volumeLevelText(AUD_VOLUME_HANDSET, 0), "Level 1");
}

using SettingsCacheTest = GuiBlockTest;

TEST_F(SettingsCacheTest, TheKeypadThreadReadsTheModeWhileTheScreensChooseTheRingOutput)
{
    std::atomic<int> reads = 0;
    std::atomic<bool> done = false;
    std::jthread keypad([&] {
        // Counting the reads lets the writer below wait until the two threads have really
        // overlapped.
        for (; !done; ++reads) {
            const int output = SET_globalModeSnapshot().ringOutput & 0xFF;
            EXPECT_TRUE(output >= RING_OUTPUT_SPEAKER && output <= RING_OUTPUT_SPEAKER_AND_HEADSET) << output;
        }
    });
    constexpr int kChoices = 1000;
    // Runs on until there are 1000 choices and 1000 reads, however late the reader starts. The
    // remainder cycles through the outputs from 0 to the highest.
    for (int choice = 0; choice < kChoices || reads < kChoices; ++choice)
        SET_setRingOutput(choice % (RING_OUTPUT_SPEAKER_AND_HEADSET + 1));
    // The reader loops until this is set, so it must come before the join.
    done = true;
    keypad.join();
    SET_setRingOutput(RING_OUTPUT_HEADSET);
    EXPECT_EQ(SET_globalModeSnapshot().ringOutput & 0xFF, RING_OUTPUT_HEADSET);
}

}  // namespace
