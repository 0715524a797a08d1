/*
 * Checks the log, error and network helpers of the security client, mostly by comparing captured
 * standard output with exact text. A log line takes two calls, secLog_begin for its type and
 * origin and secLog_message for its words. The switches and the program name persist between
 * calls, so the order of steps within a test decides what the next line looks like.
 */
#include "base/scope.h"
#include "secd_common/sec_err.h"
#include "secd_common/sec_log.h"
#include "secd_common/sec_net_util.h"
#include "secd_reqApi/sec_req_names.h"
#include "tests/support/sec_client_test.h"

using testing::HasSubstr;

namespace {

using SecLog = SecLogTest;
using SecError = SecLogTest;
using SecNet = SecLogTest;

// The action runs between the start and the end of the capture, so the result holds just what it
// printed.
std::string printed(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

std::string line(SecLogType type, const std::string& text = "hello")
{
    return printed([&] {
        secLog_begin(type, "dir/file", 12, "work");
        secLog_message("%s", text.c_str());
    });
}

TEST_F(SecLog, TheSwitchesDecideWhatALineSaysAndWhereItGoes)
{
    // Until a program name is set, the process id stands in for it.
    EXPECT_EQ(line(SecLogType::Warning), "pid_" + std::to_string(getpid()) + ":WARN:work: hello\n");
    secLog_setProgName("tool");
    // A general line carries no type tag, and its message is cut to 255 characters.
    EXPECT_EQ(line(SecLogType::General, std::string(300, 'x')), "tool:work: " + std::string(255, 'x') + "\n");
    EXPECT_EQ(printed([] { secLog_printProg("%d", 5); }), "tool:5");
    for (const auto& [type, set] : {std::pair{SecLogType::Info, &secLog_setInfo},
                                    {SecLogType::Debug, &secLog_setDebug},
                                    {SecLogType::Verbose, &secLog_setVerbose}}) {
        // After -1 a line of this type prints nothing; after 2 it appears, without a type tag.
        EXPECT_EQ(set(-1), -1);
        EXPECT_EQ(line(type), "");
        set(2);
        EXPECT_EQ(line(type), "tool:work: hello\n");
    }
    secLog_setFileLine(1);
    // A type outside the known ones is still printed, with a placeholder as its tag.
    EXPECT_EQ(line(SecLogType{9}), "tool:<TYPE ?!>:dir/file[12]:work: hello\n");
    secLog_setSyslog(1);
    // With syslog on, the line leaves standard output and goes to the log at priority 3.
    EXPECT_EQ(line(SecLogType::Error), "");
    EXPECT_THAT(logText(), HasSubstr("<3> EROR:dir/file[12]:work: hello\n"));
}

TEST_F(SecLog, AHexDumpPadsItsLastLine)
{
    // The first 16 bytes fill a line and Z starts the next, where 15 missing bytes of three
    // columns give 45 spaces. 0x80 is not printable and shows as a dot. first(17) leaves out the
    // terminator.
    const std::uint8_t bytes[] = "0123456789abcde\x80Z";
    EXPECT_EQ(printed([&] { secLog_hexDump(std::span(bytes).first(17)); }),
              " * 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 80  [0123456789abcde.]\n * 5A" + std::string(45, ' ') +
                  "  [Z]\n");
}

TEST_F(SecError, EveryNumberHasAName)
{
    // The class decides how the number is read. Class 2 takes it as an errno value, and 16 and 17
    // in class 1 lie on either side of the end of its names.
    const std::tuple<int, int, std::string> cases[] = {{1, 16, "UNKNOWN_ERR"},
                                                       {1, 17, "INVALID_ERR"},
                                                       {1, -1, "INVALID_ERR"},
                                                       {2, ENOENT, strerror(ENOENT)},
                                                       {3, 13, "VERIFY_FAILED"},
                                                       {4, 41, "NO_CERT"},
                                                       {5, 48, "UNKNOWN_CA"},
                                                       {5, -1, "UNKNOWN_ERR"},
                                                       {5, 200, "SSL_LIB_ERR"},
                                                       {6, 0, "SSL_LIB_ERR"},
                                                       {7, 19, "NAME_TOO_LONG"},
                                                       {8, 29, "DECR_FAILURE"},
                                                       {9, 2, "N/A"},
                                                       {10, 10, "BAD_INIT_REASON"},
                                                       {99, 0, "N/A"}};
    for (const auto& [errorClass, subError, name] : cases)
        EXPECT_EQ(secErr_subcodeName(SecErrorClass{errorClass}, subError), name);
    EXPECT_STREQ(secErr_codeName(SecErrorClass{12}), "INVALID_ERR");
    EXPECT_STREQ(secRep_statusName(SecStatus::DecryptFailed), "DECR_FAILED");
    EXPECT_STREQ(secRep_statusName(SecStatus{18}), "???");
    EXPECT_STREQ(secReq_drqsStatusName(DrqsProgress::Deleted), "LSC deleted");
    EXPECT_STREQ(secReq_drqsStatusName(DrqsProgress::Unknown), "UNKNOWN");
    EXPECT_STREQ(secReq_drqsReasonName(DrqsEndReason{-2}), "END_UNEXPECTED");
}

TEST_F(SecError, TheLastErrorIsDumpedWithAnyPackedCodeTakenApart)
{
    secLog_setProgName("p");
    // The packed code splits into 8, 12 and 12 bits: 0x14 is library 20, 0x003 function 3 and
    // 0x005 reason 5. In decimal the whole is 335556613.
    secErr_setLast(SecErrorClass::SslLibrary, 0x14003005, "why");
    EXPECT_EQ(printed([] { secErr_dumpLast("f"); }),
              "p:EROR:f: ** SEC-ERR: code:6(SSL_LIB) subcode:335556613(SSL_LIB_ERR)\n"
              "p:EROR:f: ** SSL-LIB-ERR: lib:20/func:3/reason:5\n"
              "p:EROR:f: ** SEC-ERR: desc <why>\n");
    secErr_clearLast();
    // Once cleared, nothing is printed, even without a function name.
    EXPECT_EQ(printed([] { secErr_dumpLast(nullptr); }), "");
}

TEST_F(SecNet, BlockingIsSwitchedAndRead)
{
    // The switch is a flag of the open descriptor, so /dev/null serves as well as a socket.
    const UniqueFd file(open("/dev/null", O_RDONLY));
    EXPECT_EQ(setNonBlocking(file.get()), 0);
    EXPECT_FALSE(isBlocking(file.get()));
    EXPECT_EQ(setBlocking(file.get()), 0);
    EXPECT_TRUE(isBlocking(file.get()));
    EXPECT_THAT(printed([] { EXPECT_EQ(setBlocking(-1), 1); }), HasSubstr("invalid sock -1"));
}

TEST_F(SecNet, AddressesAreRecognisedAndResolved)
{
    // Leading zeros are accepted, even when they make a field four digits long.
    for (const char* good : {"0.0.0.0", "255.255.255.255", "010.0002.3.4"})
        EXPECT_TRUE(sec_isDottedQuad(good)) << good;
    // "-0" would pass a check of the value alone, so the characters count too, as does a dot with
    // nothing after it.
    for (const char* bad : {"", "1.2.3", "1.2.3.256", "1..2.3", "1.2.3.4a", "1.2.3.4.", "1.2.3.-0", "1.2.3."})
        EXPECT_FALSE(sec_isDottedQuad(bad)) << bad;
    // A numeric address comes back as it is. Null and a text that is no address give an empty
    // result.
    EXPECT_EQ(sec_hostToAddr("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(sec_hostToAddr(nullptr), "");
    EXPECT_EQ(sec_addrToHost("no address"), "");
}

}  // namespace
