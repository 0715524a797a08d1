#include "secd_reqApi/sec_req_api.h"

#include "base/scope.h"
#include "tests/support/scripted_daemon.h"
#include "tests/support/sec_client_test.h"

namespace {

using Datagrams = ScriptedDaemon::Datagrams;
using Error = std::tuple<int, int, std::string>;
using enum SecStatus;

Error lastError()
{
    const SecurityError error = secErr_getLast();
    return {static_cast<int>(error.errorClass), error.subError, error.text};
}

void beImpatient()
{
    setenv("PHONE_PATIENCE_PERCENT", "0", 1);
}

std::uint32_t idOf(int sequence)
{
    return ((getpid() & 0xFFFF) << 14) + sequence;
}

/// The sequence number of a request, which goes on from the test before.
int sequenceOf(const std::string& request)
{
    std::uint32_t id;
    std::memcpy(&id, &request[4], sizeof id);
    return static_cast<int>(id & 0x3FFF);
}

/// What the client wrote on standard output while it did something.
std::string printed(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

using SecRequestTest = SecClientTest;

TEST_F(SecRequestTest, EachRequestHasItsDatagram)
{
    ScriptedDaemon daemon(std::string(428, '\0'));
    const std::string longText(70, 'x');
    const DrqsServerEntry entry = {"1.2.3.4", "proxy", 3804, 2, 1};
    int tftpError = 0;
    CtlInfo ctl;
    CertInfo certificate;
    CtlItemInfo item;
    DrqsServerEntry read;
    DrqsStatus status;
    const std::tuple<std::function<SecStatus()>, std::uint32_t, std::uint32_t, std::string> cases[] = {
        {[&] { return secReq_CTLupdate(&tftpError); }, 2, 0, ""},
        {secReq_CTLdelete, 3, 120, ""},
        {[&] { return secReq_LookupSrvr(longText.c_str(), SecServerType::Krv); }, 4, 120,
         wordBytes({2}) + longText.substr(0, 64)},
        {[&] { return secReq_getCTLInfo(&ctl); }, 6, 120, ""},
        {[&] { return secReq_getCertInfo(CertType::Lsc, &certificate); }, 7, 120, wordBytes({1})},
        {[&] { return secReq_getCTLItem(100, &item); }, 10, 120, wordBytes({100})},
        {secReq_clearDrqs, 11, 20, ""},
        {[&] { return secReq_setDrqs(&entry); }, 12, 20,
         zeroPadded("1.2.3.4", 20) + zeroPadded("proxy", 64) + wordBytes({3804, 2, 1})},
        {[&] { return secReq_getDrqs(0, &read); }, 13, 20, wordBytes({0})},
        {[&] { return secReq_startDrqs(DrqsAuthMode::MicPreceded, longText.c_str()); }, 14, 20,
         wordBytes({3, 1}) + zeroPadded(longText.substr(0, 63), 64)},
        {[] { return secReq_startDrqs(DrqsAuthMode::Default, nullptr); }, 14, 20, zeroPadded(wordBytes({1, 2}), 72)},
        {secReq_cancelDrqs, 15, 20, ""},
        {[&] { return secReq_getDrqsStatus(&status); }, 16, 20, ""},
    };
    std::optional<int> sequence;
    for (const auto& [call, type, seconds, body] : cases) {
        EXPECT_EQ(call(), Ok) << type;
        const std::string request = daemon.requests().back();
        sequence = sequence.value_or(sequenceOf(request) - 1) + 1;
        EXPECT_EQ(request, wordBytes({type, idOf(*sequence), static_cast<std::uint32_t>(getpid()), seconds}) + body);
    }
}

TEST_F(SecRequestTest, BadArgumentsAreRefusedBeforeAnythingIsSent)
{
    ScriptedDaemon daemon;
    CtlItemInfo item;
    CertInfo certificate;
    DrqsServerEntry entry = {"", "", -1, 0, 0};
    const std::pair<std::function<SecStatus()>, const char*> cases[] = {
        {[] { return secReq_LookupSrvr("", SecServerType::Tftp); }, "bad srvr name"},
        {[] { return secReq_LookupSrvr(nullptr, SecServerType::Tftp); }, "bad srvr name"},
        {[] { return secReq_getCTLItem(0, nullptr); }, "NULL arg"},
        {[&] { return secReq_getCTLItem(101, &item); }, "invalid index"},
        {[&] { return secReq_getCTLItem(-1, &item); }, "invalid index"},
        {[] { return secReq_getCTLInfo(nullptr); }, "NULL arg"},
        {[&] { return secReq_getCertInfo(CertType{2}, &certificate); }, "invalid cert type"},
        {[] { return secReq_setDrqs(nullptr); }, "null info arg"},
        {[&] { return secReq_setDrqs(&entry); }, "bad port/prio arg"},
        {[&] { return secReq_getDrqs(-1, &entry); }, "bad index arg"},
        {[] { return secReq_getDrqsStatus(nullptr); }, "null status arg"},
    };
    for (const auto& [call, text] : cases) {
        EXPECT_EQ(call(), Failed);
        EXPECT_EQ(lastError(), Error(1, 1, text));
    }
    EXPECT_EQ(secReq_CTLdelete(), Ok);
    EXPECT_EQ(lastError(), Error(0, 0, ""));
    EXPECT_EQ(daemon.requests().size(), 1U);
}

TEST_F(SecRequestTest, WhateverTheDaemonDoesEndsInAResultAndAReason)
{
    const auto stale = [](std::size_t count) {
        return [count](const std::string& request) {
            Datagrams replies(count, replyTo(request).replace(7, 1, "\x7F"));
            replies.front() = replyTo(request).replace(0, 1, "\x0B");
            replies.push_back(replyTo(request));
            return replies;
        };
    };
    const auto vanish = [](const std::string&) {
        plat_unlink("/tmp/secSrvrSock");
        return Datagrams{};
    };
    const std::string full(64, 'd');
    const std::tuple<ScriptedDaemon::Script, SecStatus, testing::Matcher<Error>> cases[] = {
        {[&](const std::string& r) { return Datagrams{replyTo(r, "more", 1, 7, 4, full)}; }, Failed,
         Error(7, 4, full.substr(1))},
        {[](const std::string& r) { return Datagrams{replyTo(r, "", 3)}; }, Aborted, Error(0, 0, "")},
        {[](const std::string& r) { return Datagrams{replyTo(r).substr(0, 83)}; }, Failed,
         Error(1, 5, "bad reply size")},
        {[](const std::string&) { return Datagrams{""}; }, Failed, Error(1, 5, "bad reply size")},
        {stale(3), Ok, Error(0, 0, "")},
        {stale(4), Failed, Error(1, 6, "wrong reply")},
        {vanish, Failed, testing::AnyOf(Error(1, 12, "secd exited?!"), Error(1, 13, "secd exited?!"))},
    };
    for (const auto& [script, status, error] : cases) {
        const ScriptedDaemon daemon(script);
        EXPECT_EQ(secReq_CTLdelete(), status);
        EXPECT_THAT(lastError(), error);
        secReq_closeClient();
    }
}

TEST_F(SecRequestTest, ADaemonThatLeavesWithoutAnswerIsSaidToHaveLeft)
{
    const ScriptedDaemon daemon([](const std::string&) {
        plat_unlink("/tmp/secSrvrSock");
        return Datagrams{};
    });
    const std::string lines = printed([] { EXPECT_EQ(secReq_getCTLInfo(std::make_unique<CtlInfo>().get()), Failed); });
    EXPECT_THAT(lines,
                testing::HasSubstr(":EROR:recvSecRep: ** secd not running ?! no srvr sock </tmp/secSrvrSock>\n"));
    EXPECT_THAT(lines, testing::Not(testing::HasSubstr("recvfrom")));
    EXPECT_THAT(lastError(), testing::AnyOf(Error(1, 12, "secd exited?!"), Error(1, 13, "secd exited?!")));
}

TEST_F(SecRequestTest, LinesCarryTheNameOfTheFunctionThatWasCalled)
{
    const ScriptedDaemon daemon([](const std::string& request) {
        return Datagrams{replyTo(request).replace(4, 1, "\x7F"), replyTo(request)};
    });
    SecRequestSlot* slot = allocSecReq();
    const ScopeExit release([&] { freeSecReq(slot); });
    slot->request_len = 16;
    const std::string lines = printed([&] {
        EXPECT_EQ(sendSecReq(slot, SecurityRequestType::CtlDelete, 121), Ok);
        EXPECT_EQ(recvSecRep(slot), Ok);
    });
    EXPECT_THAT(lines, testing::HasSubstr(":WARN:sendSecReq: requested timeout 121 (> normal max 120)\n"));
    EXPECT_THAT(lines, testing::HasSubstr(":WARN:recvSecRep: wrong reply, ignoring and trying again...\n"));
}

TEST_F(SecRequestTest, ASilentDaemonTimesOutAndItsLateReplyIsDropped)
{
    std::string first;
    ScriptedDaemon daemon([&](const std::string& request) {
        if (!first.empty())
            return Datagrams{replyTo(first, std::string(68, 'x') + wordBytes({9})),
                             replyTo(request, std::string(68, 'x') + wordBytes({10}))};
        first = request;
        return Datagrams{};
    });
    beImpatient();
    EXPECT_EQ(secReq_LookupSrvr("a", SecServerType::Tftp), NotFound);
    EXPECT_EQ(lastError(), Error(1, 7, "req to secd timeout"));
    unsetenv("PHONE_PATIENCE_PERCENT");
    EXPECT_EQ(secReq_LookupSrvr("b", SecServerType::Tftp), NonSecure);
}

TEST_F(SecRequestTest, AMissingOrDeadDaemonFailsTheSend)
{
    beImpatient();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(printed([] { EXPECT_EQ(secReq_LookupSrvr("a", SecServerType::Tftp), Failed); }),
                    testing::HasSubstr(":EROR:sendSecReq: ** secd not running ?! no srvr sock </tmp/secSrvrSock>\n"));
        EXPECT_EQ(lastError(), Error(1, 13, "secd not running"));
    }
    {
        unsetenv("PHONE_PATIENCE_PERCENT");  // for the reply
        const ScriptedDaemon daemon;
        EXPECT_EQ(secReq_CTLdelete(), Ok) << "a daemon that is back is found at once";
        beImpatient();
        secReq_closeClient();
    }

    writeFile("/tmp/secSrvrSock", "");
    SecRequestSlot* slot = allocSecReq();
    const ScopeExit release([&] { freeSecReq(slot); });
    EXPECT_EQ(sendSecReq(slot, SecurityRequestType::CtlDelete, 1), Failed);
    EXPECT_EQ(lastError(), Error(1, 4, "invalid req"));
    EXPECT_EQ(recvSecRep(slot), Failed);
    EXPECT_EQ(lastError(), Error(1, 3, "bad client sock"));
    slot->request_len = 16;
    EXPECT_EQ(sendSecReq(slot, SecurityRequestType::CtlDelete, 1), Failed);
    EXPECT_EQ(slot->reply_len, 84);
    EXPECT_EQ(bytesOf(slot->reply.header).substr(8),
              wordBytes({1, 2, ECONNREFUSED}) + zeroPadded("connect to secd failed", 64));
}

TEST_F(SecRequestTest, TheClientSocketIsNamedAfterTheProgram)
{
    const std::string byPid = "/tmp/secClnt_pid_" + std::to_string(getpid());
    writeFile(byPid, "left by an earlier run");
    EXPECT_EQ(secReq_initClient(), Ok);
    secReq_closeClient();
    EXPECT_FALSE(fileExists(byPid));
    secLog_setProgName("tool");
    EXPECT_EQ(secReq_initClient(), Ok);
    EXPECT_TRUE(fileExists("/tmp/secClnt_tool"));
}

TEST_F(SecRequestTest, TheSequenceWrapsToOne)
{
    ScriptedDaemon daemon;
    for (int request = 0; request < 10000; ++request)
        ASSERT_EQ(secReq_clearDrqs(), Ok);
    const Datagrams requests = daemon.requests();
    const auto last = std::ranges::find(requests, 9999, sequenceOf);
    ASSERT_NE(last, requests.end());
    ASSERT_NE(last + 1, requests.end()) << "the sequence began at 9999";
    EXPECT_EQ(last->substr(4, 4), wordBytes({idOf(9999)}));
    EXPECT_EQ(last[1].substr(4, 4), wordBytes({idOf(1)}));
}

TEST_F(SecRequestTest, RecordsFromTheDaemonAreBoundedAndMustBeWhole)
{
    CtlInfo ctl;
    {
        const ScriptedDaemon daemon(std::string(227, 'x'));
        EXPECT_EQ(secReq_getCTLInfo(&ctl), Failed);
        EXPECT_EQ(lastError(), Error(1, 5, "bad reply size"));
        EXPECT_EQ(ctl.hasCtl, 0);
    }
    const ScriptedDaemon daemon(std::string(248, 'x').replace(116, 4, wordBytes({80})).replace(32, 4, wordBytes({21})));
    ASSERT_EQ(secReq_getCTLInfo(&ctl), Ok);
    EXPECT_EQ(std::tuple(ctl.hash.length, ctl.signer.length, ctl.issuer.length, ctl.serial.length),
              std::tuple(0, 80, 0, 0));
    CertInfo certificate;
    ASSERT_EQ(secReq_getCertInfo(CertType::Mic, &certificate), Ok);
    EXPECT_EQ(std::tuple(certificate.hash.length, certificate.subject.length, certificate.serial.length),
              std::tuple(0, 80, 0));
    CtlItemInfo item;
    ASSERT_EQ(secReq_getCTLItem(0, &item), Ok);
    EXPECT_EQ(item.dnsName, std::string(63, 'x'));
    DrqsServerEntry entry;
    EXPECT_EQ(secReq_getDrqs(0, &entry), Failed) << "the reply is about another index";
    EXPECT_EQ(entry.address, std::string(19, 'x'));
}

TEST_F(SecRequestTest, AnUpdateReportsItsResultAndTheTftpError)
{
    const ScriptedDaemon daemon(
        [](const std::string& request) { return Datagrams{replyTo(request, wordBytes({5}), 0, 9, 2)}; });
    int tftpError = -1;
    EXPECT_EQ(secReq_CTLupdate(&tftpError), UpdateFailed);
    EXPECT_EQ(tftpError, 2);
}

std::string enrolment()
{
    DrqsStatus status;
    EXPECT_EQ(secReq_getDrqsStatus(&status), Ok);
    return status.address + (" " + std::to_string(static_cast<int>(status.status))) + " " +
           std::to_string(static_cast<int>(status.reason));
}

TEST_F(SecRequestTest, TheEnrolmentStatusFallsBackOnWhatWasLastKnown)
{
    {
        const ScriptedDaemon daemon(zeroPadded("10.0.0.9", 20) + wordBytes({7, 0xFFFFFFFF}));
        EXPECT_EQ(enrolment(), "10.0.0.9 7 -1");
    }
    beImpatient();
    SecRequestSlot* held = allocSecReq();
    for (int busy = 0; busy < 10; ++busy)
        EXPECT_EQ(enrolment(), "10.0.0.9 7 -1");
    EXPECT_EQ(lastError(), Error(1, 2, "resource busy"));
    EXPECT_EQ(enrolment(), "10.0.0.9 -1 2");
    freeSecReq(held);
    EXPECT_EQ(enrolment(), " -1 -1");
    {
        unsetenv("PHONE_PATIENCE_PERCENT");
        const ScriptedDaemon daemon;
        EXPECT_EQ(secReq_startDrqs(DrqsAuthMode::Default, "1234"), Ok);
    }
    beImpatient();
    EXPECT_EQ(enrolment(), " 1 2");
}

}  // namespace
