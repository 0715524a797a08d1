#include "secd_reqApi/sec_req_dump.h"

#include "secd_common/sec_log.h"
#include "secd_reqApi/sec_req_api.h"
#include "tests/support/scripted_daemon.h"
#include "tests/support/sec_client_test.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

using SecDump = SecClientTest;

std::string dumped(void (*dump)(std::span<const std::uint8_t>, bool), const std::string& datagram, bool withHex = false)
{
    // A block of exactly this size lets the address sanitizer see any read past its end.
    const std::vector<std::uint8_t> bytes(datagram.begin(), datagram.end());
    testing::internal::CaptureStdout();
    dump(bytes, withHex);
    return testing::internal::GetCapturedStdout();
}

std::string request(std::uint32_t type, const std::string& body = {})
{
    return wordBytes({type, (300 << 14) + 7, 300, 20}) + body;
}

TEST_F(SecDump, ARequestIsShownFieldByField)
{
    EXPECT_EQ(dumped(secReq_dumpReq, request(4, wordBytes({3}) + std::string(64, 'n'))),
              "BEGIN SEC REQ:\n"
              "   req-type     : 4 (LOOKUP_SRVR)\n"
              "   req-id       : 4915207 (pid:300/seq:7) \n"
              "   clnt-pid     : 300 \n"
              "   max-sec      : 20 (timeout)\n"
              "  LOOKUP REQ:\n"
              "   srvr name  : " +
                  std::string(64, 'n') +
                  "\n"
                  "   srvr type  : 3 (WMBT)\n"
                  "END SEC REQ\n");
    EXPECT_THAT(dumped(secReq_dumpReq, request(18)), HasSubstr("(UNKNOWN)"));
    EXPECT_THAT(dumped(secReq_dumpReq, request(0)), HasSubstr("   *** unknown req type *** \n"));
    EXPECT_EQ(dumped(secReq_dumpRep, "", true),
              "BEGIN SEC REP:\n   *** null/bad rep ***\n  REP DUMP (0 b):\nEND SEC REP\n");
}

TEST_F(SecDump, AReplyShowsItsErrorAndOnlyBytesWithASoundLength)
{
    const std::string body =
        std::string(228, '\0').replace(0, 1, "\1").replace(32, 1, "\x15").replace(188, 2, "AB").replace(220, 1, "\2");
    EXPECT_THAT(dumped(secReq_dumpRep, replyTo(request(6), body, 1, 7, 4, "torn")),
                AllOf(HasSubstr("   status       : 1 (FAILED) \n   errcode      : 7 (CTL)\n   sub-errcode  : 4 "
                                "(CORRUPT)\n   err-desc     : <torn>\n"),
                      HasSubstr("   has CTL    : 1 (YES)\n   is valid   : 0 (NO)\n"),
                      HasSubstr("   hash len   : 21\n   hash val   : n/a\n"),
                      HasSubstr("   serail val : \n * 41 42   ")));
}

TEST_F(SecDump, EachBodyIsPrintedOnlyWhenItIsWhole)
{
    const std::tuple<int, std::size_t, std::string, std::string> cases[] = {
        {1, 20, "SEC MODE REQ", "(unknown)"},
        {4, 84, "LOOKUP REQ", "(unknown)"},
        {5, 276, "VERIFY REQ", "don't know"},
        {7, 20, "CERT INFO REQ", "(unknown)"},
        {8, 256, "ADD ENTITY REQ", "cert hash  : n/a"},
        {9, 40, "DEL ENITYT REQ", "(unknown)"},
        {10, 20, "CTL ITEM REQ", ": -1"},
        {12, 112, "DRQS SET REQ", "priority   : -1"},
        {13, 20, "DRQS GET REQ", ": -1"},
        {14, 88, "DRQS START REQ", "(UNKNOWN)"},
        {17, 20, "GET RAND BYTES REQ", ": -1"},
        {2, 88, "CTL UPDATE REP", "(unknown)"},
        {4, 156, "LOOKUP REP", "result     : -1 (unknown)"},
        {5, 344, "VERIFY REP", "-1 (FAILED)"},
        {6, 312, "CTL INFO REP", "timestamp  : 4294967295"},
        {7, 332, "CERT INFO REP", "4294967295 (seconds, gmtime)"},
        {10, 196, "CTL ITEM REP", "(unknown/invalid)"},
        {13, 184, "DRQS GET REP", "-1 (NO)"},
        {16, 112, "DRQS STATUS REP", "(END_NA)"},
        {17, 344, "GET RAND BYTES REP", "rand data is not printed"},
    };
    for (const auto& [type, size, title, sample] : cases) {
        const auto dump = title.ends_with("REQ") ? secReq_dumpReq : secReq_dumpRep;
        const std::string datagram = static_cast<char>(type) + std::string(size - 1, '\xFF');
        EXPECT_THAT(dumped(dump, datagram, true), AllOf(HasSubstr("  " + title + ":\n"), HasSubstr(sample)));
        EXPECT_THAT(dumped(dump, datagram.substr(0, size - 1), true), Not(HasSubstr(title)));
    }
}

TEST_F(SecDump, SecretsAppearInNoDump)
{
    const auto hidden = AllOf(HasSubstr(" DUMP ("), Not(HasSubstr("zz")), Not(HasSubstr("7A 7A 7A")));
    const std::string secret(200, 'z');
    EXPECT_THAT(dumped(secReq_dumpRep, replyTo(request(17), wordBytes({200}) + secret), true), hidden);

    const ScriptedDaemon daemon;
    secLog_setVerbose(1);
    secLog_setSyslog(1);
    EXPECT_EQ(secReq_startDrqs(DrqsAuthMode::Default, secret.c_str()), SecStatus::Ok);
    EXPECT_THAT(logText(), AllOf(hidden, HasSubstr("auth string is not printed"), HasSubstr("BEGIN SEC REP")));
}

}  // namespace
