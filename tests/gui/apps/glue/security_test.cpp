/*
 * Runs the security calls against a scripted daemon and against settings, files and helper
 * programs planted in the test's own root. The daemon's script decides what each request gets
 * back, so a test can feed a trust list entry by entry, refuse everything or stay silent. Results
 * are then read from the summary, the log, the init queue or the helpers' own output.
 */
#include "gui/apps/glue/security.h"

#include "lib5183/init_client.h"
#include "secd_reqApi/sec_req_clnt.h"
#include "tests/support/raw_config_test.h"
#include "tests/support/scripted_daemon.h"

#include <csignal>
#include <sys/msg.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

using Datagrams = ScriptedDaemon::Datagrams;

/// A daemon that claims `claimed` entries and has those of `types`; -1 is a gap.
ScriptedDaemon::Script trustList(std::uint32_t claimed, const std::vector<int>& types)
{
    // A first byte of 6 asks for the summary, whose reply carries the claimed count, a hash of 20
    // bytes and its length. Other requests name an entry by the index at byte 16, and an index
    // past the vector is refused with 1.
    return [=](const std::string& request) {
        if (request[0] == 6)
            return Datagrams{
                replyTo(request, zeroPadded(wordBytes({1, 1, claimed}) + std::string(20, 'h') + wordBytes({20}), 228))};
        const auto index = recordOf<std::uint32_t>(request.substr(16));
        if (index >= types.size())
            return Datagrams{replyTo(request, "", 1)};
        // The second word tells whether the entry exists, so a type of -1 yields 0 there. The
        // address ends in the index, which lets a test see which entries were left out.
        const std::string head = wordBytes({index, types[index] >= 0, static_cast<std::uint32_t>(types[index])});
        return Datagrams{replyTo(request, zeroPadded(head + "10.0.0." + std::to_string(index), 112))};
    };
}

Datagrams refuse(const std::string& request)
{
    return {replyTo(request, "", 1)};
}

class SecurityTest : public RawConfigTest {
protected:
    /// The client's socket is bound in the root of the test that opened it, and a test may have cut the patience.
    SecurityTest() { secReq_closeClient(); }
    ~SecurityTest() override
    {
        secReq_closeClient();
        unsetenv("PHONE_PATIENCE_PERCENT");
    }

    void addSecureFallbackRouter()
    {
        pokeWord(8196 + 4, 1);
        poke(4828 + 828, "\x0A\1\2\3");
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> lines;
        for (const TrustEntry& entry : std::span(summary.entries).first(summary.entryCount))
            lines.push_back(std::string(entry.address) + " " + entry.label);
        return lines;
    }

    SecuritySummary summary = {};
};

TEST_F(SecurityTest, TheSummaryJoinsSettingsFilesAndTheTrustList)
{
    // The name has 29 characters and the result is cut to 31, so only the colon and the first
    // digit of 3804 remain.
    poke(8196, wordBytes({3, 0, 1, 3804}) + "a-proxy-with-a-long-name.test");
    // Must follow the poke above, whose second word, 0, would overwrite the 1 set here.
    addSecureFallbackRouter();
    writeFile("/flash1/rovtCert/certOK", "");
    writeFile("/flash0/sec/lsc0/phone.crt", "");
    const ScriptedDaemon daemon(trustList(1000, {0, 1, 2, -1, 3, 4, 9}));
    ASSERT_EQ(getSecuritySummary(&summary), 0);
    EXPECT_EQ(std::tuple(summary.securityMode, summary.micInstalled, summary.lscInstalled, summary.hasCtl),
              std::tuple(3, 1, 0, 1));
    EXPECT_EQ(bytesOf(summary.ctlHash).substr(0, summary.ctlHashLength), std::string(20, 'h'));
    EXPECT_STREQ(summary.drqsServer, "a-proxy-with-a-long-name.test:3");
    EXPECT_THAT(entries(), ElementsAre("10.0.0.1 Velmara", "10.0.0.2 Velmara / TFTP Server", "10.0.0.4 TFTP Server",
                                       "10.0.0.5 DRQS Server", "10.0.0.6 Unknown", "10.1.2.3 WMBT Router"));
    EXPECT_FALSE(fileExists("/tmp/secClnt_pid_" + std::to_string(getpid())));
    // The certificate alone did not count as installed; the key beside it completes the pair.
    writeFile("/flash0/sec/lsc0/phoneKey.pvt", "");
    EXPECT_TRUE(isLSCInstalled());
}

TEST_F(SecurityTest, ALongTrustListLeavesRoomForTheFallbackRouter)
{
    const ScriptedDaemon daemon(trustList(50, std::vector(50, 3)));
    ASSERT_EQ(getSecuritySummary(&summary), 0);
    EXPECT_EQ(entries().back(), "10.0.0.31 TFTP Server");
    addSecureFallbackRouter();
    ASSERT_EQ(getSecuritySummary(&summary), 0);
    EXPECT_EQ(summary.entryCount, 32);
    EXPECT_EQ(entries().back(), "10.1.2.3 WMBT Router");
}

TEST_F(SecurityTest, WhatTheDaemonRefusesIsAFailure)
{
    writeFile(INIT_QUEUE_PATH, "");
    const int init = msgget(plat_fileKey(INIT_QUEUE_PATH, INIT_QUEUE_PROJECT), IPC_CREAT | 0666);
    InitCmd command = {};
    {
        const ScriptedDaemon daemon(refuse);
        EXPECT_EQ(getSecuritySummary(nullptr), 22);
        EXPECT_EQ(getSecuritySummary(&summary), 11);
        EXPECT_NE(cancelLSCUpdate(), 0);
        EXPECT_NE(eraseCTL(), 0);
        EXPECT_THAT(logText(), Not(HasSubstr("CTL File erased")));
        EXPECT_EQ(msgrcv(init, &command, INIT_TEXT_SIZE, 0, IPC_NOWAIT), -1) << "the telephone is not reset";
    }
    const ScriptedDaemon daemon;
    EXPECT_EQ(cancelLSCUpdate(), 0);
    EXPECT_EQ(eraseCTL(), 0);
    ASSERT_GT(msgrcv(init, &command, INIT_TEXT_SIZE, 0, IPC_NOWAIT), 0);
    EXPECT_EQ(command.event, INIT_EVENT_RESET);
}

TEST_F(SecurityTest, AServerIsInTheListWhetherSecureOrNot)
{
    for (const std::uint32_t result : {9, 10, 11}) {
        // The reply is 68 bytes, as long as the request's word and padded address, followed by the
        // result. Results 9 and 10 mean listed, 11 means not.
        ScriptedDaemon daemon(std::string(68, '\0') + wordBytes({result}));
        EXPECT_EQ(isServerInCTL("10.0.0.2"), result != 11);
        EXPECT_EQ(daemon.requests().back().substr(16), wordBytes({1}) + zeroPadded("10.0.0.2", 64));
    }
    // The loop's daemons are gone, so nothing answers, and zero patience keeps the wait short. No
    // answer counts as not listed.
    setenv("PHONE_PATIENCE_PERCENT", "0", 1);
    EXPECT_FALSE(isServerInCTL("10.0.0.2"));
}

TEST_F(SecurityTest, HelpersGetTheirArgumentsAndNothingElseAndAreReaped)
{
    // Neither helper program exists in the root yet, so both starts fail.
    EXPECT_EQ(startMICUpdate(), -1);
    EXPECT_EQ(startLSCUpdate("1234"), -1);

    // F_DUPFD leaves close-on-exec off, so the helper would inherit this descriptor unless the
    // launch closes it; the script prints "leaked" if it does.
    const UniqueFd ours(fcntl(STDIN_FILENO, F_DUPFD, 77));
    // Old content shows that a start empties the log: the comparison below allows nothing before
    // the process id.
    writeFile("/var/log/drqsclnt.log", std::string(100, '-'));
    writeProgram("/sbin/drqsclnt", "test -e /proc/$$/fd/77 && echo leaked; printf '%s|' $$ \"$@\"");
    ASSERT_EQ(startLSCUpdate("12 34; $HOME"), 0);
    ASSERT_TRUE(waitFor([] { return readFile("/var/log/drqsclnt.log").ends_with("|"); }));
    const std::string log = readFile("/var/log/drqsclnt.log");
    const pid_t helper = leadingNumber(log);
    ASSERT_EQ(log, std::to_string(helper) + "|12 34; $HOME|");
    // A zombie still answers signal 0, so a failing kill shows that the helper was reaped and did
    // not merely exit.
    EXPECT_TRUE(waitFor([&] { return kill(helper, 0) != 0; }));

    writeFile("/etc/kept", "secret");
    // The log's path now leads to another file. The new log must take the link's place, leaving
    // the file behind it untouched.
    linkPath("/var/log/drqsclnt.log", "/etc/kept");
    ASSERT_EQ(startLSCUpdate("1234"), 0);
    ASSERT_TRUE(waitFor([] { return readFile("/var/log/drqsclnt.log").ends_with("|1234|"); }));
    EXPECT_TRUE(waitFor([] { return kill(leadingNumber(readFile("/var/log/drqsclnt.log")), 0) != 0; }));
    EXPECT_EQ(readFile("/etc/kept"), "secret");

    writeProgram("/sbin/getcert", "printf '%s|' \"$@\" > \"$PHONE_ROOT/tmp/arguments\"");
    ASSERT_EQ(startMICUpdate(), 0);
    EXPECT_TRUE(
        waitFor([] { return readFile("/tmp/arguments") == "-f|/etc/getcert.conf|-d|-l|/var/log/getcert.log|"; }));
}

}  // namespace
