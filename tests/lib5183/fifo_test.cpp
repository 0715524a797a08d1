#include "base/build_variant.h"
#include "base/scope.h"
#include "lib5183/fifo.h"
#include "platform/platform.h"
#include "tests/support/locked_pipe.h"
#include "tests/support/root_test.h"

#include <csignal>
#include <filesystem>
#include <future>
#include <map>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;
constexpr const char* kPath = "/var/tmp/queue";

class FifoTest : public RootTest {
protected:
    void writeBytes(std::string_view bytes) const
    {
        ASSERT_EQ(write(pipe.get(), bytes.data(), bytes.size()), std::ssize(bytes));
    }

    int queuedBytes() const
    {
        int count = 0;
        ioctl(pipe.get(), FIONREAD, &count);
        return count;
    }

    EvqMsgPtr receive(int expected = 0, int mode = FIFO_WAIT_LIMITED, timeval limit = {60, 0}) const
    {
        EvqMsg* frame = nullptr;
        EXPECT_EQ(fifoTimedRead(pipe.get(), &frame, mode, limit), expected);
        return EvqMsgPtr(frame);
    }

    UniqueFd pipe{fifoCreate(kPath)};
};

TEST_F(FifoTest, AnyoneMayWriteToAPipeAndTheUmaskIsLeftAlone)
{
    const UmaskScope mask(0277);
    EXPECT_EQ(fileMode(kPath), 0777);
    const UniqueFd other(fifoCreate("/var/tmp/other"));
    EXPECT_EQ(fileMode("/var/tmp/other"), 0777);
    EXPECT_EQ(umask(022), 0277);
}

TEST_F(FifoTest, APipeThatAnotherUserPutsAtTheNameMeanwhileNeverTakesItsPlace)
{
    constexpr int kAttempts = 3000;
    openToEveryone("/var/tmp");
    pipe.reset();
    const pid_t stranger = forkChild([] {
        if (!becomeAnotherUser())
            return 1;
        for (;;)
            mkfifo(plat_path(kPath).text, 0666);
    });
    const UniqueFd quiet(open("/dev/null", O_WRONLY | O_CLOEXEC));
    const UniqueFd standardError(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0));
    dup2(quiet.get(), STDERR_FILENO);  // a line for every pipe that could not be made
    int made = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const UniqueFd fd(fifoCreate(kPath));
        struct stat opened = {}, named = {};
        made += fd && fstat(fd.get(), &opened) == 0 && stat(plat_path(kPath).text, &named) == 0 &&
                opened.st_ino == named.st_ino && named.st_uid == geteuid();
        unlink(plat_path(kPath).text);
    }
    dup2(standardError.get(), STDERR_FILENO);
    kill(stranger, SIGKILL);
    reapChild(stranger);
    unlink(plat_path(kPath).text);
    EXPECT_EQ(made, kAttempts);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(plat_path("/var/tmp").text), {}), 0)
        << "nothing is left beside the pipe";
}

TEST_F(FifoTest, FramesAreTypeCountAndWords)
{
    ASSERT_EQ(fifoNameSend(kPath, 0x1234, 1, "abcd", 0), 0);
    char bytes[13] = {};
    ASSERT_EQ(read(pipe.get(), bytes, sizeof bytes), 12);
    EXPECT_EQ(std::string_view(bytes, 12), "\x34\x12\0\0\1\0\0\0abcd"sv);

    writeBytes({bytes, 12});
    EXPECT_STREQ(reinterpret_cast<const char*>(receive()->payload), "abcd");
}

TEST_F(FifoTest, FailuresHaveTheirCodesAndHandOverNothing)
{
    EXPECT_EQ(fifoCreate(""), -1);
    EXPECT_EQ(fifoSend(pipe.get(), 1, -3, nullptr, 0), -1);
    EXPECT_EQ(fifoNameSend("/var/tmp/missing", 1, 0, nullptr, 0), -1);
    EXPECT_FALSE(receive(-8, FIFO_POLL));
    EXPECT_FALSE(receive(-6, FIFO_WAIT_LIMITED, {0, 1000}));
    for (const auto header : {"\1\0\0\0\xff\xff\xff\xff"sv, "\1\0\0\0\xff\xff\xff\x3f"sv}) {
        writeBytes(header);
        EXPECT_FALSE(receive(-5));
    }
    EXPECT_THAT(logText(), testing::HasSubstr("read_que_agrc_error:-1"));
    writeBytes("\1\0\0\0\2\0\0\0half"sv);
    EXPECT_FALSE(receive(-6, FIFO_WAIT_LIMITED, {0, 1000}));
    pipe.reset();
    EXPECT_FALSE(receive(-1, FIFO_WAIT));
}

TEST_F(FifoTest, AFullPipeTakesNoPartOfALargeFrame)
{
    for (const int words : {1025, 1500, 5000, 20000}) {
        const std::vector<std::int32_t> payload(words, words);
        int sent = 0;
        while (fifoNameSend(kPath, sent, words, payload.data(), 0) == 0)
            ++sent;
        ASSERT_GT(sent, 0);
        ASSERT_EQ(queuedBytes(), sent * (8 + 4 * words));
        for (int type = 0; type < sent; ++type)
            EXPECT_EQ(receive()->type, type);
    }
    // Only the first build logs the refused frame; both tell standard error.
    EXPECT_EQ(logText().find("fifoSend err: -1 ") != std::string::npos, !kSecondBuild);
}

TEST_F(FifoTest, ProcessesAndTheirThreadsNeverMixTheirFrames)
{
    constexpr int kProcesses = 3, kFrames = 40, kWords = 5000;
    const auto sendAll = [](int writer) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const std::vector<std::int32_t> payload(frame % 2 ? kWords : 3, writer * kFrames + frame);
            while (fifoNameSend(kPath, writer, static_cast<int>(payload.size()), payload.data(), 0) != 0) {
            }
        }
    };
    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process)
        children.push_back(forkChild([&] {
            dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);  // a line for every refused frame
            const std::jthread other(sendAll, 2 * process);
            sendAll(2 * process + 1);
            return 0;
        }));

    std::map<int, int> next;
    for (int i = 0; i < 2 * kProcesses * kFrames; ++i) {
        const EvqMsgPtr frame = receive();
        ASSERT_TRUE(frame);
        const int expected = frame->type * kFrames + next[frame->type]++;
        ASSERT_EQ(std::count(frame->payload, frame->payload + frame->count, expected), frame->count);
    }
    for (const pid_t child : children)
        EXPECT_EQ(reapChild(child), 0);
    EXPECT_EQ(queuedBytes(), 0);
}

TEST_F(FifoTest, ALockKeptByAnotherProcessHoldsAWriterOnlyBriefly)
{
    LockedPipe locked(kPath);
    ASSERT_TRUE(locked.isHeld());
    const std::vector<std::int32_t> large(5000, 1);
    auto sends = std::async(std::launch::async, [&] {
        return std::pair(fifoNameSend(kPath, 7, 1, "abcd", 0),
                         fifoNameSend(kPath, 8, static_cast<int>(large.size()), large.data(), 0));
    });
    const bool finished = sends.wait_for(30s) == std::future_status::ready;
    locked.release();  // a writer that waits for ever goes on now, and the test can end
    ASSERT_TRUE(finished) << "a writer waits for the lock without a bound";
    EXPECT_EQ(sends.get(), std::pair(0, int{FIFO_FULL}))
        << "only a frame that the kernel keeps whole goes without the lock";
    EXPECT_STREQ(reinterpret_cast<const char*>(receive()->payload), "abcd");
    EXPECT_FALSE(receive(-8, FIFO_POLL));
}

TEST_F(FifoTest, WritersOfOnePipeDoNotWaitForThoseOfAnother)
{
    constexpr int kFrames = 20;
    constexpr const char* kOther = "/var/tmp/other";
    const UniqueFd other(fifoCreate(kOther));
    LockedPipe locked(kPath);
    ASSERT_TRUE(locked.isHeld());
    const std::vector<std::int32_t> large(5000, 1);
    const auto sendLarge = [&] { return fifoNameSend(kPath, 1, static_cast<int>(large.size()), large.data(), 0); };
    const auto timeOf = [](const auto& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::steady_clock::now() - start;
    };
    auto firstRefusal = std::async(std::launch::async, [&] { return timeOf(sendLarge); });
    if (firstRefusal.wait_for(30s) != std::future_status::ready) {
        locked.release();
        FAIL() << "a writer waits for the lock without a bound";
    }
    const auto oneRefusal = firstRefusal.get();

    std::atomic<bool> done = false;
    std::jthread refused([&] {
        while (!done)
            sendLarge();
    });
    const auto others = timeOf([&] {
        for (int frame = 0; frame < kFrames; ++frame)
            EXPECT_EQ(fifoNameSend(kOther, frame, 0, nullptr, 0), 0);
    });
    done = true;
    EXPECT_LT(others, oneRefusal) << kFrames << " frames on one pipe, against one wait for the lock of another";
}

TEST_F(FifoTest, SignalsDoNotLoseAHalfReadFrame)
{
    static std::atomic<int> signals = 0;
    struct sigaction action = {};
    action.sa_handler = [](int) { ++signals; };
    sigaction(SIGUSR1, &action, nullptr);

    writeBytes("\7\0\0\0\2\0\0\0half"sv);
    const std::jthread writer([this, reader = pthread_self()] {
        EXPECT_TRUE(waitFor([&] { return queuedBytes() == 0 && pthread_kill(reader, SIGUSR1) == 0 && signals > 3; }));
        writeBytes("rest");
    });
    const EvqMsgPtr frame = receive(0, FIFO_WAIT);
    ASSERT_TRUE(frame);
    EXPECT_STREQ(reinterpret_cast<const char*>(frame->payload), "halfrest");
}

TEST_F(FifoTest, ReadingLeavesThePipesAccessTimeAlone)
{
    constexpr timespec kLongAgo = {1, 0};
    const timespec times[2] = {kLongAgo, {0, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, plat_path(kPath).text, times, 0), 0);
    ASSERT_EQ(fifoNameSend(kPath, 1, 0, nullptr, 0), 0);
    ASSERT_TRUE(receive());
    struct stat status = {};
    ASSERT_EQ(stat(plat_path(kPath).text, &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, kLongAgo.tv_sec);
}

TEST_F(FifoTest, NothingButAPipeIsWrittenToByName)
{
    writeFile("/etc/kept", "secret");
    linkPath("/var/tmp/linked", "/etc/kept");
    writeFile("/var/tmp/plain", "plain");
    for (const char* path : {"/var/tmp/linked", "/var/tmp/plain"})
        EXPECT_EQ(fifoNameSend(path, 1, 1, "abcd", 0), -1) << path;
    EXPECT_EQ(readFile("/etc/kept"), "secret");
    EXPECT_EQ(readFile("/var/tmp/plain"), "plain");
    EXPECT_THAT(logText(), testing::HasSubstr("open \"/var/tmp/linked\" err:"));
}

TEST_F(FifoTest, AFileLinkedInWhileThePipeIsMadeKeepsItsMode)
{
    constexpr int kAttempts = 10000;
    writeFile("/etc/kept", "secret");
    ASSERT_EQ(chmod(plat_path("/etc/kept").text, 0600), 0);
    const UniqueFd quiet(open("/dev/null", O_WRONLY | O_CLOEXEC));
    const UniqueFd standardError(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0));
    dup2(quiet.get(), STDERR_FILENO);  // a line for every pipe that could not be made
    {
        const std::jthread swapper(
            [link = plat_path(kPath), target = plat_path("/etc/kept")](const std::stop_token& stop) {
                while (!stop.stop_requested()) {
                    unlink(link.text);
                    [[maybe_unused]] const int made = symlink(target.text, link.text);
                }
            });
        for (int attempt = 0; attempt < kAttempts && fileMode("/etc/kept") == 0600; ++attempt)
            UniqueFd(fifoCreate(kPath));
    }
    dup2(standardError.get(), STDERR_FILENO);
    EXPECT_EQ(fileMode("/etc/kept"), 0600);
    EXPECT_EQ(readFile("/etc/kept"), "secret");
}

}  // namespace
