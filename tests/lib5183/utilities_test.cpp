/*
 * Checks small system helpers against the files, links and device entries of a simulated root.
 * Most tests put an entry in place or take it away, call the helper and compare its result. Clock
 * checks allow wide margins because real time passes during them.
 */
#include "base/clock.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"

#include <csignal>
#include <sys/time.h>

namespace {

using UtilitiesTest = RootTest;

TEST_F(UtilitiesTest, SleepGoesOnAfterSignals)
{
    // The handler must be in place before the timer starts, as an unhandled SIGALRM would end the
    // process. A signal every 5 ms interrupts the 50 ms sleep repeatedly.
    signal(SIGALRM, [](int) {});
    const itimerval often = {{0, 5000}, {0, 5000}}, never = {};
    setitimer(ITIMER_REAL, &often, nullptr);
    const std::int64_t start = monotonicMs();
    EXPECT_EQ(NU_Sleep(5), 0);
    EXPECT_GE(monotonicMs() - start, 50);
    setitimer(ITIMER_REAL, &never, nullptr);
}

TEST_F(UtilitiesTest, LogLinesArePlainTextAndCut)
{
    // The percent signs arrive as data and must come out unchanged. The line is cut to 511
    // characters, here 4 + 507.
    nprintf("%s", ("%n%s" + std::string(600, 'x')).c_str());
    EXPECT_THAT(logText(), testing::EndsWith("<6> %n%s" + std::string(507, 'x') + "\n"));
    // Bytes add up as unsigned values: 255 + 1 = 256.
    EXPECT_EQ(cksum_n("\xff\x01", 2), 256);
}

TEST_F(UtilitiesTest, OnlyKnownCookiesAreWritten)
{
    EXPECT_EQ(SetCookie("bl_action", 2), 0);
    // Sharing the start of a known name is not enough, and the entry keeps its earlier value.
    EXPECT_EQ(SetCookie("bl_actions", 3), -1);
    EXPECT_EQ(readFile(kCookieEntry), "bl_action 2");
    plat_unlink(kCookieEntry);
    EXPECT_EQ(SetCookie("vlox_retry_count", 1), -1);
}

TEST_F(UtilitiesTest, TheRootLinkNamesTheImage)
{
    EXPECT_EQ(GetCurrentOsMode(), -1);
    // The whole number counts, so 60 does not match 6. OS_SIM decides for the target "other" but
    // does not override mtdblock/6.
    for (const auto& [target, simulated, mode] : {std::tuple{"mtdblock/6", "VLOX", 0},
                                                  {"mtdblock/4", "", 1},
                                                  {"mtdblock/60", "", -1},
                                                  {"other", "VLOX", 2},
                                                  {"other", "VLOXR", 3}}) {
        plat_unlink("/dev/root");
        ASSERT_EQ(symlink(target, plat_path("/dev/root").text), 0);
        setenv("OS_SIM", simulated, 1);
        EXPECT_EQ(GetCurrentOsMode(), mode) << target;
    }
}

TEST_F(UtilitiesTest, ClocksFallBackUntilTheirEntryAppears)
{
    const TimeValue longAgo = {1'000'000'000, 0};
    plat_unlink(kClockEntry);
    EXPECT_NEAR(lib_getSystemClock(nullptr), time(nullptr), 60);
    EXPECT_EQ(lib_setCurrentTime(&longAgo), -1);

    writeFile(kClockEntry, {});
    const int uptime = lib_getSystemClock(nullptr);
    EXPECT_EQ(lib_setCurrentTime(&longAgo), 0);
    EXPECT_NEAR(lib_getCurrTimeAndDate(nullptr), longAgo.seconds, 60);
    EXPECT_NEAR(lib_getSystemClock(nullptr), uptime, 60);
}

TEST_F(UtilitiesTest, AClockEntryMadeAnewIsOpenedAgain)
{
    // Gives the library a chance to open the entry before the rename. A descriptor kept from then
    // would lead to the moved file.
    lib_getSystemClock(nullptr);
    ASSERT_EQ(plat_rename(kClockEntry, "/proc/elsewhere"), 0);
    writeFile(kClockEntry, {});
    EXPECT_GT(lib_getSystemClock(nullptr), 0);
    const TimeValue longAgo = {1'000'000'000, 0};
    EXPECT_EQ(lib_setCurrentTime(&longAgo), 0);
}

TEST_F(UtilitiesTest, FlashProtectionReachesItsEntry)
{
    EXPECT_EQ(ProtectMtd(nullptr, 1), 0);
    EXPECT_EQ(ProtectMtd(nullptr, 0), 0);
    EXPECT_EQ(deviceJournal(), "/proc/vlox_mtd 1074285829\n/proc/vlox_mtd 1074285830\n");
}

}  // namespace
