#include "lib5183/config_manager.h"

#include "lib5183/config_status.h"
#include "tests/support/raw_config_test.h"

#include <future>

using testing::HasSubstr;

namespace {

class ConfigManagerTest : public RawConfigTest {
protected:
    /// Runs a request against a manager that answers with `pieces`, then hangs up if asked to.
    int ask(const std::function<int()>& request, const std::vector<std::string>& pieces, bool hangUp = false)
    {
        std::future<int> result = std::async(std::launch::async, request);
        EXPECT_TRUE(waitFor([&] { return !(received = takeMessages()).empty(); }));
        for (const std::string& piece : pieces)
            send(connection.get(), piece.data(), piece.size(), MSG_NOSIGNAL);
        if (hangUp)
            connection.reset();
        return result.get();
    }

    static bool isConnected() { return fileExists(localPath()); }
    static std::string localPath() { return "/var/libcfg." + std::to_string(getpid()) + ".sd"; }

    const std::string success = wordBytes({7, 0, 0});
    std::string received;
};

TEST_F(ConfigManagerTest, RequestsHaveTheirFrames)
{
    const auto texts = [](std::uint32_t type, const std::string& first, const std::string& second) {
        return wordBytes({type, 256}) + zeroPadded(first, 128) + zeroPadded(second, 128);
    };
    const std::string longText(200, 'x');
    const std::pair<std::function<int()>, std::string> cases[] = {
        {setFactoryDefaults, wordBytes({5, 4, 0})},
        {setNetworkConfigDefaults, wordBytes({5, 4, 1})},
        {setUserConfigDefaults, wordBytes({5, 4, 2})},
        {[] { return exportPhoneConfig("a", "b"); }, texts(3, "b", "a")},
        {[&] { return importPhoneConfig(longText.c_str(), "b"); }, texts(4, "b", longText.substr(0, 127))},
        {[] { return exportXMLPhoneConfig("/x"); }, texts(8, "", "/x")},
        {[] { return importXMLPhoneConfig("/y"); }, texts(9, "", "/y")},
    };
    writeFile(localPath(), "left by an earlier process with this id");
    for (const auto& [request, frame] : cases) {
        EXPECT_EQ(ask(request, {success}), 1);
        EXPECT_EQ(received, frame);
    }
}

TEST_F(ConfigManagerTest, OnlyAWholeAnswerCountsAndAFailureConnectsAnew)
{
    struct Case {
        std::vector<std::string> pieces;
        bool hangUp;
        int result;
        bool staysConnected;
    };
    const Case cases[] = {
        {{wordBytes({7, 0, 0xFFFFFFFF})}, false, 0, false}, {{wordBytes({7, 0, 3})}, false, 0, true},
        {{wordBytes({6, 0, 3})}, false, 1, true},           {{}, true, 0, false},
        {{success.substr(0, 8)}, true, 0, false},           {{success.substr(0, 5), success.substr(5)}, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(ask(setFactoryDefaults, c.pieces, c.hangUp), c.result);
        EXPECT_EQ(isConnected(), c.staysConnected);
    }
}

TEST_F(ConfigManagerTest, AManagerThatDiedFailsTheRequestWithoutASignal)
{
    ASSERT_EQ(ask(setFactoryDefaults, {success}, true), 1);
    listener.reset();
    EXPECT_EQ(setFactoryDefaults(), 0);
    EXPECT_THAT(logText(), HasSubstr("libcfg unable to send the message"));
    EXPECT_EQ(setFactoryDefaults(), 0);
    EXPECT_THAT(logText(), HasSubstr("libcfg Unable to connect to cfgmgr"));
    EXPECT_FALSE(isConnected());
}

TEST_F(ConfigManagerTest, AManagerThatCameBackGetsTheMessageThatFoundItGone)
{
    ASSERT_EQ(ask(setFactoryDefaults, {success}), 1);
    connection.reset();
    listener.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0));
    plat_unlink("/var/cfgmgr.sd");
    ASSERT_EQ(plat_bind(listener.get(), "/var/cfgmgr.sd"), 0);
    ASSERT_EQ(listen(listener.get(), 4), 0);
    EXPECT_EQ(ask(setUserConfigDefaults, {success}), 1);
    EXPECT_EQ(received, wordBytes({5, 4, 2}));
}

class ConfigStatusTest : public RawConfigTest {
protected:
    static std::string event(std::vector<std::uint32_t> words, std::uint32_t eventClass = 64)
    {
        words.push_back(0);
        return frameBytes(eventClass, wordBytes(words));
    }

    std::string status(int offset, std::size_t size) const { return peek(8556 + offset, size); }

    PipeReader events{"/var/tmp/evmgrque"};
};

TEST_F(ConfigStatusTest, AWordIsStoredAndPostedOnlyWhenItChanges)
{
    struct Case {
        int (*write)(int);
        int offset;
        std::uint32_t event;
        int argument = 77;
        std::uint32_t word = 77;
    };
    const Case cases[] = {
        {setRTPStreamsStatus, 44, 20},
        {setDSPChannelsStatus, 48, 21},
        {setUIActiveStatus, 52, 22},
        {setTOSValueStatus, 56, 23},
        {setDSPActiveStatus, 60, 24},
        {setDTIMPeriodStatus, 96, 28},
        {setPreserveSyslogStatus, 164, 30},
        {setSignalStrengthStatus, 168, 31},
        {setCfgDecryptStatus, 172, 33},
        {setTryRoamingStatus, 248, 36},
        {setCallStateStatus, 40, 19, 1, 1},
        {setRTPInStatus, 40, 19, 9, 5},
        {setRTPOutStatus, 40, 19, 1, 7},
        {setVADStatus, 40, 19, 1, 15},
        {setRTPInStatus, 40, 19, 0, 11},
        {setCertGenerationStatus, 64, 26, 1, 1},
        {setFirmwareUpdateStatus, 64, 26, 1, 3},
        {setDPMInitStatus, 64, 26, 1, 7},
        {setDPMPACProvisionStatus, 64, 26, 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.write(c.argument), 1);
        EXPECT_EQ(c.write(c.argument), 1);
        EXPECT_EQ(status(c.offset, 4), wordBytes({c.word}));
        EXPECT_EQ(events.take(), event({c.event, c.word}));
    }
    EXPECT_EQ(setStatus(35, 1), 0);
    EXPECT_EQ(events.take(), "");
}

TEST_F(ConfigStatusTest, LargerFieldsHaveTheirOwnEvents)
{
    const std::int32_t words[19] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::string longName(70, 'n');
    StatusInfo source = {};
    source.loadServer = 42;
    struct Case {
        std::function<int()> write;
        int offset;
        std::string stored;
        std::string posted;
    };
    const Case cases[] = {
        {[&] { return setTftpStatus(words); }, 0, wordBytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), event({14})},
        {[&] { return setSelectedProfileStatus(2, words, 3); }, 80, wordBytes({1, 2, 3, 4}), event({15, 2, 1, 2, 3})},
        {[&] { return setSelectedProfileStatus(2, words + 4, 4); }, 80, wordBytes({5, 6, 7, 8}), ""},
        {[&] { return setSelectedProfileStatus(1, nullptr, 4); }, 36, wordBytes({1}), event({15, 1})},
        {[&] { return setSelectedProfileStatus(3, words, 19); }, 36, wordBytes({3}), ""},
        {[] { return setTSPECStatus(0, 6); }, 72, wordBytes({0, 6}), event({32, 0, 0, 6})},
        {[&] { return setAPNameStatus(longName.c_str()); }, 100, zeroPadded(longName.substr(0, 63), 68), event({29})},
        {[&] { return setLoadServerStatus(&source); }, 68, wordBytes({42}), ""},
        {[] { return setLEDStatusInfo(7, 8, 9); }, 212, wordBytes({8, 0, 0, 0, 0, 0, 0, 0, 9}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.write(), 1);
        EXPECT_EQ(c.write(), 1);
        EXPECT_EQ(status(c.offset, c.stored.size()), c.stored);
        EXPECT_EQ(events.take(), c.posted);
    }
    EXPECT_EQ(setLEDStatusInfo(8, 1, 1), 0);
    EXPECT_EQ(setLEDStatusInfo(-1, 1, 1), 0);
}

TEST_F(ConfigStatusTest, TheWlanActiveTimeOnlyMovesForward)
{
    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(incrWlanActiveTimeStatus(3'600'999), 1);
    const auto until = recordOf<std::array<std::uint32_t, 2>>(status(176, 8));
    EXPECT_GE(until[0], before + 3600);
    EXPECT_LE(until[0], std::time(nullptr) + 3602);
    EXPECT_LT(until[1], 1'000'000'000U);
    EXPECT_EQ(events.take(), event({34, 0, until[0], until[1]}));

    EXPECT_EQ(incrWlanActiveTimeStatus(500), 1);
    EXPECT_EQ(status(176, 8), bytesOf(until));
    EXPECT_EQ(events.take(), "");
    EXPECT_THAT(logText(), HasSubstr("WLAN active time not incremented"));
}

TEST_F(ConfigStatusTest, NetworkNoticesGoToTheEventManager)
{
    EXPECT_EQ(sendResetNetwork(), 0);
    EXPECT_EQ(checkNetworkStatus(), 0);
    EXPECT_EQ(events.take(), event({12}) + event({4, 1}, 256));
}

}  // namespace
