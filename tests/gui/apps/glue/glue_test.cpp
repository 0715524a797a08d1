#include "base/build_variant.h"
#include "gui/apps/glue/audio_path.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/glue/identity.h"
#include "gui/apps/glue/ring_lists.h"
#include "gui/apps/glue/streams.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/device_control.h"
#include "tests/support/gui_block_test.h"
#include "tests/support/pipe_reader.h"

#include <arpa/inet.h>
#include <future>
#include <sys/stat.h>

using testing::HasSubstr;

namespace {

class GlueTest : public GuiBlockTest {
protected:
    GlueTest()
    {
        init_shstruct(GAUDIOVAR_KEY, GAUDIOVAR_SIZE, GAUDIOVAR_KEY, 1, 0);
        initGTMLXVarStruct();
        setCurrentCallState(CALL_STATE_IDLE);
    }

    /// The streams are the process's own, so none outlives its test.
    ~GlueTest() override
    {
        STRM_setLocked(false);
        STRM_stopAllStreams();
    }

    PipeReader audio{"/var/tmp/audevque"};
    PipeReader signalling{"/var/tmp/skcpque"};
};

std::string rings(const std::string& prefix, int count)
{
    std::string text = "<List>";
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i);
        text += "<Ring><DisplayName>" + name + "</DisplayName>\n<FileName>" + name + ".raw</FileName></Ring>\n";
    }
    return text;
}

TEST_F(GlueTest, AccessoriesKeepTheAudioAndTheWishIsRemembered)
{
    const std::tuple<bool, bool, void (*)(), int> cases[] = {
        {false, false, APP_selectSpeakerPath, 2}, {false, false, APP_onDockRemoved, 0},
        {true, true, APP_selectSpeakerPath, 1},   {true, true, APP_routeAudioToDock, 1},
        {true, false, APP_onDockRemoved, 1},      {false, true, APP_onHeadsetRemoved, 6},
        {false, false, APP_restoreAudioPath, 2},  {false, true, APP_selectHandsetPath, 6},
        {false, false, APP_restoreAudioPath, 0},
    };
    int step = 0;
    for (const auto& [headset, docked, action, path] : cases) {
        GUI_flags().headset = headset;
        GUI_flags().docked = docked;
        action();
        EXPECT_EQ(AUD_getAudioPath(), path) << "step " << step++;
    }
}

TEST_F(GlueTest, ProbingAgainMovesTheAudioOnlyWhenAnAccessoryHasLeft)
{
    initGEvmgrVarStruct();
    APP_selectSpeakerPath();
    APP_syncAccessoryState(false);
    EXPECT_EQ(AUD_getAudioPath(), AUD_PATH_SPEAKER);
    GUI_flags().headset = true;
    APP_syncAccessoryState(false);
    EXPECT_EQ(AUD_getAudioPath(), AUD_PATH_HANDSET);
}

TEST_F(GlueTest, DistinctiveRingsFillTheListUpToFifty)
{
    RING_loadRingLists();
    EXPECT_TRUE(RING_ringList().empty());
    writeFile("/var/tmp/Ringlist.xml", rings("r", 45));
    writeFile("/var/tmp/DistinctiveRingList.xml", rings("d", 60));
    RING_loadRingLists();
    ASSERT_EQ(RING_ringList().size(), 50U);
    EXPECT_EQ(RING_ringList()[49].fileName, "d4.raw");
    EXPECT_EQ(RING_distinctiveRingList().size(), 50U);
    EXPECT_EQ(RING_ringTypeName(0), "Chirp 1");
    EXPECT_EQ(RING_ringTypeName(45), "r44");
    EXPECT_EQ(RING_ringTypeName(51), "");
}

TEST_F(GlueTest, RingNamesAreCutAndAMalformedRingEndsTheList)
{
    RingTable table;
    RING_parseRingList(table, rings(std::string(60, 'n'), 1) + "<Ring><DisplayName>No file</Ring>" + rings("later", 1));
    ASSERT_EQ(table.size(), 1U);
    EXPECT_EQ(table[0].displayName, std::string(39, 'n'));
    RING_parseRingList(table, "<Ring><FileName>f<DisplayName>cut off");
    EXPECT_EQ(table.back().displayName, "cut off");
}

TEST_F(GlueTest, ARingWhoseFileIsAPathIsLeftOut)
{
    const auto ring = [](const std::string& file) {
        return "<Ring><DisplayName>Bad</DisplayName><FileName>" + file + "</FileName></Ring>";
    };
    writeFile("/var/tmp/Ringlist.xml", rings("r", 1) + ring("../../etc/shadow") + rings("s", 1));
    writeFile("/var/tmp/DistinctiveRingList.xml", ring("/etc/shadow") + rings("d", 1));
    RING_loadRingLists();
    std::vector<std::string> files;
    for (const Ring& kept : RING_ringList())
        files.push_back(kept.fileName);
    EXPECT_THAT(files, testing::ElementsAre("r0.raw", "s0.raw", "d0.raw"));
    ASSERT_EQ(RING_distinctiveRingList().size(), 1U);
}

TEST_F(GlueTest, ARingListIsReadOnlyFromAPlainFileOfItsOwnAndOnlyItsFirstPages)
{
    constexpr const char* kList = "/var/tmp/Ringlist.xml";
    const std::string mapped = plat_path(kList).text;
    writeFile("/etc/rings.xml", rings("secret", 1));
    writeFile("/var/tmp/DistinctiveRingList.xml", rings("d", 1));
    const struct {
        const char* what;
        std::function<void()> put;
    } cases[] = {
        {"a pipe", [&] { mkfifo(mapped.c_str(), 0666); }},
        {"a link", [] { linkPath(kList, "/etc/rings.xml"); }},
        {"a second name", [&] { link(plat_path("/etc/rings.xml").text, mapped.c_str()); }},
        {"a file that goes on and on", [] { writeFile(kList, "<List>" + std::string(1 << 20, ' ') + rings("r", 1)); }},
    };
    for (const auto& [what, put] : cases) {
        SCOPED_TRACE(what);
        plat_unlink(kList);
        put();
        std::future<void> loading = std::async(std::launch::async, RING_loadRingLists);
        const ScopeExit end([&] {
            // A reader that waits for a writer is let go: the writer comes and goes.
            const UniqueFd writer(open(mapped.c_str(), O_WRONLY | O_NONBLOCK));
        });
        ASSERT_EQ(loading.wait_for(20s), std::future_status::ready) << "the start waits for ever";
        ASSERT_EQ(RING_ringList().size(), 1U);
        EXPECT_EQ(RING_ringList()[0].fileName, "d0.raw");
    }
}

TEST_F(GlueTest, StreamAddressesAreTakenApart)
{
    const std::tuple<const char*, const char*, int, int> cases[] = {{"//10.0.0.9:20480:50/x:1", "10.0.0.9", 20480, 50},
                                                                    {"10.0.0.9:2", "10.0.0.9", 2, 0},
                                                                    {"10.0.0.9/a:7", "10.0.0.9", 0, 0},
                                                                    {"name:5:2000000000", "0.0.0.0", 5, 100},
                                                                    {"/", "0.0.0.0", 0, 0}};
    for (const auto& [text, address, port, volume] : cases) {
        const StreamAddress stream = STRM_parseStreamAddress(text);
        EXPECT_EQ(std::tie(stream.address, stream.port, stream.volume), std::tuple(inet_addr(address), port, volume))
            << text;
    }
}

TEST_F(GlueTest, TheAddressChoosesBetweenUnicastAndMulticastChannels)
{
    const std::tuple<const char*, StreamDirection, std::uint32_t> cases[] = {
        {"224.1.1.1", StreamDirection::Receive, 34},
        {"225.0.0.0", StreamDirection::Receive, 61},
        {"239.255.255.255", StreamDirection::Transmit, 63},
        {"240.0.0.0", StreamDirection::Transmit, 37}};
    for (const auto& [address, direction, request] : cases) {
        STRM_startRtpStream(direction, inet_addr(address), 20480);
        const std::string sent = audio.take();
        EXPECT_EQ(sent.substr(0, 4), wordBytes({request})) << address;
        EXPECT_THAT(sent, HasSubstr(wordBytes({inet_addr(address)})));
    }
}

TEST_F(GlueTest, AReceivedStreamPlaysOnTheSpeakerUntilItIsUnlockedAndStopped)
{
    STRM_startRtpStream(StreamDirection::Receive, inet_addr("10.0.0.9"), 20482);
    EXPECT_EQ(STRM_localReceivePort(), 20482);
    STRM_setLocked(true);
    STRM_stopAllStreams();
    EXPECT_EQ(std::pair(STRM_streamState(), AUD_getAudioPath()), std::pair(1, 2));
    STRM_setLocked(false);
    STRM_stopAllStreams();
    EXPECT_EQ(std::pair(STRM_streamState(), AUD_getAudioPath()), std::pair(0, 0));
}

TEST_F(GlueTest, UserDataIsPaddedOrCutToItsBlock)
{
    APP_sendUserData({1, 2, 3, 4}, "0123456789abcdefMORE");
    EXPECT_EQ(signalling.take().substr(12), zeroPadded(wordBytes({1, 2, 3, 4}) + "0123456789abcdef", 36));
    APP_sendUserDataResponse("ok");
    EXPECT_EQ(signalling.take().substr(12), zeroPadded("ok", 36));
}

TEST_F(GlueTest, TheLastInterfaceThatAnswersNamesTheDevice)
{
    writeFile("/sys/class/net/eth0/address", "00:11:22:aa:bb:cc\n");
    APP_buildDeviceName();
    EXPECT_STREQ(APP_getDeviceName(), "KXP0251830A1B2C");
    plat_unlink("/sys/class/net/tiwlan0/address");
    APP_buildDeviceName();
    EXPECT_STREQ(APP_getDeviceName(), "KXP001122AABBCC");
}

TEST_F(GlueTest, DscpClassesHaveNamesOrNumbers)
{
    EXPECT_EQ(APP_dscpName(184), "EF");
    EXPECT_EQ(APP_dscpName(0), "__Default;");
    EXPECT_EQ(APP_dscpName(4), kSecondBuild ? "" : "1");
}

}  // namespace
