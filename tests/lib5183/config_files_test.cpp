#include "lib5183/config_files.h"

#include "tests/support/raw_config_test.h"

using testing::HasSubstr;

namespace {

using ConfigFilesTest = RawConfigTest;

TEST_F(ConfigFilesTest, AMissingOrShortRecordReadsAsZeros)
{
    auto network = recordOf<NetworkSettings>("stale");
    EXPECT_EQ(getNetworkSettings(&network), -1);
    EXPECT_EQ(bytesOf(network), zeroPadded("", 364));
    writeFile("/etc/dhcpc/tiwlan0.cfg", std::string(363, 'x'));
    EXPECT_EQ(getNetworkSettings(&network), -1);
    EXPECT_EQ(bytesOf(network), zeroPadded("", 364));
    EXPECT_THAT(logText(), HasSubstr("/etc/dhcpc/tiwlan0.cfg has incomplete data"));

    writeFile("/etc/syslog.cfg", std::string(116, 's'));
    SyslogSettings log;
    EXPECT_EQ(readSyslogConfig(&log), 0);
    EXPECT_EQ(bytesOf(log), std::string(116, 's'));
    EXPECT_EQ(writeNetworkConfig(&network, "no/such"), -1);
}

TEST_F(ConfigFilesTest, LiveSettingsTakeStaticTftpServersAndAreAnnouncedWhenNew)
{
    poke(2984 + 40, wordBytes({5, 6}));
    std::string expected = zeroPadded(wordBytes({0, 1, 9}), 364);
    for (const int staticTftp : {2, 1}) {
        pokeWord(2984 + 4, staticTftp);
        auto settings = recordOf<NetworkSettings>(wordBytes({0, 1, 9}));
        if (staticTftp == 1)
            expected.replace(4, 4, wordBytes({0x10001})).replace(64, 8, wordBytes({5, 6}));
        EXPECT_EQ(setNetworkSettings(&settings), 1);
        EXPECT_EQ(setNetworkSettings(&settings), 1);
        EXPECT_EQ(readFile("/etc/dhcpc/tiwlan0.cfg"), expected);
        EXPECT_EQ(takeMessages(), wordBytes({2, 16, 11, 0, 0, 0}));
    }
}

std::string loadInfo(int size, int all)
{
    std::string out(size, '-');
    const int length = getCurrentLoadInfo(out.data(), size, all);
    EXPECT_EQ(length, out.find('\0'));
    return out.substr(0, length);
}

TEST_F(RootTest, TheLoadHistoryNamesTheCurrentLoad)
{
    EXPECT_EQ(loadInfo(32, 0), "unknown");
    writeFile("/sysroot/etc/loads.hist", "[older]");
    EXPECT_EQ(loadInfo(32, 1), "older");
    writeFile("/etc/loads.hist", "heading\n] not this [\n  [R-1.2] today\r\n\tbuilt [here]\n\nnot this\n");
    EXPECT_EQ(loadInfo(32, 0), "R-1.2");
    EXPECT_EQ(loadInfo(32, 1), "R-1.2\nbuilt [here]");
    EXPECT_EQ(loadInfo(9, 1), "R-1.2\nbu");
    EXPECT_EQ(loadInfo(3, 1), "R-");
    writeFile("/etc/loads.hist", "nameless\n\n[too late]\n");
    EXPECT_EQ(loadInfo(32, 1), "");
    char untouched = '-';
    EXPECT_EQ(getCurrentLoadInfo(&untouched, 0, 0), -1);
    EXPECT_EQ(untouched, '-');
}

TEST_F(RootTest, TheBootLoaderVersionComesFromFlashOrIsTheDefault)
{
    char out[40];
    EXPECT_EQ(getBootLoaderInfo(out, 8), -1);
    EXPECT_STREQ(out, "ZU-V200");
    writeFile("/dev/mtdblock/0", std::string(1100, 'B'));
    EXPECT_EQ(getBootLoaderInfo(out, sizeof out), -1);
    EXPECT_STREQ(out, "ZU-V200-00060501.OZO");
    writeFile("/dev/mtdblock/0", std::string(993, 'B') + std::string(100, 'L'));
    EXPECT_EQ(getBootLoaderInfo(out, sizeof out), 0);
    EXPECT_EQ(out, "B" + std::string(30, 'L'));
}

TEST_F(RootTest, TheWlanAddressIsTwelveDigits)
{
    char out[13];
    EXPECT_EQ(getWLANMacAddress(out), 0);
    EXPECT_STREQ(out, "0251830A1B2C");
    plat_unlink("/sys/class/net/tiwlan0/address");
    EXPECT_EQ(getWLANMacAddress(out), -1);
}

TEST_F(RootTest, TheDuplicateTestIsArpingsExitStatus)
{
    EXPECT_EQ(isThisAddressDuplicate("tiwlan0", "10.0.0.5"), 0) << "a missing program found no duplicate";
    writeProgram("/sbin/arping", "printf '%s|' \"$@\" > \"$PHONE_ROOT/tmp/arguments\"; exit 3");
    EXPECT_EQ(isThisAddressDuplicate("tiwlan0", "10.0.0.5; true"), 3);
    EXPECT_EQ(readFile("/tmp/arguments"), "-D|-q|-c|4|-w|2|-I|tiwlan0|10.0.0.5; true|");
    writeProgram("/sbin/arping", "kill -9 $$");
    EXPECT_EQ(isThisAddressDuplicate("tiwlan0", "10.0.0.5"), 0);
}

}  // namespace
