// gui as a process: its start, its signals, its watchdog and its devices going away.
#include "base/build_variant.h"
#include "base/scope.h"
#include "gui/keys/raw_keys.h"
#include "lib5183/audio.h"
#include "lib5183/fifo.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/shared_block.h"
#include "platform/devices.h"
#include "platform/platform.h"
#include "tests/support/browser_test.h"
#include "tests/support/phone_test.h"

#include <atomic>
#include <csignal>
#include <poll.h>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

using ProcessTest = PhoneTest;
using testing::Contains;
using testing::HasSubstr;

TEST_F(ProcessTest, AnnouncesItsStartAndReplacesStaleBlocks)
{
    // The block made here carries a keypad lock of 1 as its mark. Reading 0 after boot shows that
    // gui made a new block and did not just attach to the one it found.
    init_shstruct(GGUIVAR_KEY, GGUIVAR_SIZE, GGUIVAR_KEY, 1, 0);
    GUI_setKeypadLock(1);
    boot();
    EXPECT_THAT(phone.init.signals(), Contains(SIGCONT));
    EXPECT_THAT(readFile("/var/tmp/guistart"), testing::ContainsRegex("^... ... .. ..:..:.. .* 20..\n$"));
    EXPECT_THAT(logText(), HasSubstr("Reinit GUI shm"));
    EXPECT_EQ(GUI_getKeypadLockStatus(), 0);
    EXPECT_EQ(phone.config.read().status.uiActive, 1);
}

TEST_F(ProcessTest, ItsStartLineAndMarkerAreNotWrittenThroughLinks)
{
    // One link leads to a file that exists and the other to one that does not, so that both
    // overwriting and creating through a link would be noticed. Both are in place before boot, as
    // gui writes these names while it starts.
    writeFile("/etc/kept", "secret");
    linkPath("/var/tmp/guistart", "/etc/kept");
    linkPath("/var/tmp/guistat", "/etc/made");
    boot();
    EXPECT_TRUE(showsIdleScreen());
    EXPECT_EQ(readFile("/etc/kept"), "secret");
    EXPECT_FALSE(fileExists("/etc/made"));
}

TEST_F(ProcessTest, PipesAtItsMarkersNamesHoldNoStart)
{
    for (const char* marker : {"/var/tmp/guistat", "/var/tmp/chgstat"})
        ASSERT_EQ(mkfifo(plat_path(marker).text, 0666), 0);  // opening one to read waits for a writer
    // A blocking open on either pipe would stop gui before its first screen, so reaching the idle
    // screen is the whole proof.
    boot();
    EXPECT_TRUE(showsIdleScreen());
}

TEST_F(ProcessTest, WithoutAFrameBufferItEndsWithStatusOne)
{
    guiMayFail = true;
    plat_unlink(kFrameBufferDevice);
    phone.boot(guiCommand());
    EXPECT_TRUE(receives(phone.init.exits, &InitProcess::Exit::status, 1));
    EXPECT_THAT(logText(), HasSubstr("Error: can't open framebuffer"));
}

TEST_F(ProcessTest, AFrameBufferThatCannotBeMappedEndsItWithStatusFour)
{
    guiMayFail = true;
    plat_unlink(kFrameBufferDevice);
    ASSERT_EQ(mkfifo(plat_path(kFrameBufferDevice).text, 0600), 0);  // a pipe opens, but has no memory to map
    // This runs at the end of the test body, also when an ASSERT returns early, so that whatever
    // reads the device afterwards finds a plain file of full size again.
    const ScopeExit restore([] {
        plat_unlink(kFrameBufferDevice);
        writeFile(kFrameBufferDevice, std::string(kFrameBufferBytes, '\0'));  // reading a pipe would wait
    });
    phone.boot(guiCommand());
    EXPECT_TRUE(receives(phone.init.exits, &InitProcess::Exit::status, 4));
    EXPECT_THAT(logText(), HasSubstr("Error: failed to map frame buffer device to memory"));
}

TEST_F(ProcessTest, HangUpReportsEachThreadsOwnId)
{
    boot();
    // The signal is sent again at each try, because a report made too early may still show a timer
    // thread with id 0. The pattern wants a first digit from 1 to 9 for both timers, on two
    // consecutive lines.
    ASSERT_TRUE(waitFor([&] {
        kill(phone.init.guiPid(), SIGHUP);
        return std::regex_search(logText(), std::regex("Timer1:[1-9].*\n.*Timer2:[1-9]"));
    }));
    const std::string log = logText();
    std::set<int> ids;
    // Searching from the end takes the ids of the latest report. For " GUI:812" the match begins
    // at the space, and adding 1 and the four characters of the name puts stoi on the 8.
    for (const std::string name :
         {"Entry:", "Keypad:", "Charing:", "Main:", "EXE:", "GUI:", "HTTP:", "Timer1:", "Timer2:"})
        ids.insert(std::stoi(log.substr(log.rfind(" " + name) + 1 + name.size())));
    // A set drops duplicates, so nine entries mean that no two threads gave the same id. One of
    // them must be the process id, which on Linux is also the thread id of the main thread.
    EXPECT_EQ(ids.size(), 9U);
    EXPECT_TRUE(ids.contains(phone.init.guiPid()) && !ids.contains(0));
}

TEST_F(ProcessTest, TerminationInAStormOfRedrawsLeavesTheShutdownPicture)
{
    boot();
    // The messages are queued without waiting for gui, so redraws can still be pending when the
    // power goes off. None of them may paint over the shutdown picture.
    for (int count = 0; count < 500; ++count)
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_STATUS_BAR, nullptr);
    phone.init.powerOff();
    EXPECT_TRUE(showsPicture("shutdown.png", 0, 0));
    EXPECT_EQ(GUI_getKeypadLockStatus(), -1) << "the GUI block is removed";
    EXPECT_NE(AUD_getAudioPath(), -1) << "the audio block stays";
}

TEST_F(ProcessTest, TheWatchdogEndsAGuiThreadThatIsStuck)
{
    guiMayFail = true;
    boot();
    // The signal strength reaches gui once, and its status bar reads the block: after that, only what the test sends.
    ASSERT_TRUE(waitFor([] { return GUI_getSigStrength() != 0; }));
    settle();
    // Another process keeps the GUI block, whose text an empty status message asks for.
    int held[2];
    // The child reports through this pipe whether it got the block. The parent's read waits for
    // that byte, so the status message cannot be sent before the block is held.
    ASSERT_EQ(pipe(held), 0);
    const UniqueFd heldReader(held[0]), heldWriter(held[1]);
    const pid_t keeper = forkChild([&] {
        void* block = nullptr;
        int semId = 0;
        const char taken = getGGuiVarPoint(&block, &semId) == 0 ? 1 : 0;
        if (write(heldWriter.get(), &taken, 1) != 1 || !taken)
            return 1;
        // The child sleeps without giving the block back, which keeps gui's thread waiting until
        // the watchdog acts.
        pause();
        return 0;
    });
    // The kill must come before the reaping, since the child never ends by itself.
    const ScopeExit letGo([&] { kill(keeper, SIGKILL), reapChild(keeper); });
    char taken = 0;
    ASSERT_TRUE(read(heldReader.get(), &taken, 1) == 1 && taken);
    SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_STATUS_TEXT, "");
    ASSERT_TRUE(waitFor([&] { return phone.init.guiPid() == 0; }, 60s));
    // A negative status stands for the signal that ended the process, here the abort, and it must
    // have happened exactly once.
    EXPECT_EQ(phone.init.exits.count(&InitProcess::Exit::status, -SIGABRT), 1);
    EXPECT_THAT(logText(), HasSubstr("Stuck(59 2629 "));
}

// A process that keeps the GUI block's semaphore has the watchdog end gui, as for any broken peer; the next gui
// replaces the block and runs.
TEST_F(ProcessTest, AGuiBlockHeldForEverIsReplacedByTheNextGui)
{
    guiMayFail = true;
    boot();
    const pid_t holder = forkChild([] {
        void* address = nullptr;
        int lock = 0;
        if (getGGuiVarPoint(&address, &lock) != 0)
            return 1;
        writeFile("/tmp/held", {});
        return pause();
    });
    // The file appears only after the child has taken the block, so from here on it is surely
    // held.
    ASSERT_TRUE(waitFor([] { return fileExists("/tmp/held"); }));
    const ScopeExit endHolder([&] {
        kill(holder, SIGKILL);
        reapChild(holder);
    });
    // The second build's GUI thread need not read the block while it shows the idle screen, so it is ended here.
    if (kSecondBuild)
        kill(phone.init.guiPid(), SIGKILL);
    ASSERT_TRUE(waitFor([&] { return phone.init.guiPid() == 0; }, 60s));
    if (!kSecondBuild) {
        EXPECT_THAT(logText(), testing::ContainsRegex("Stuck\\(.*\\) in sem[a-z]*op on semaphores of key"));
    }
    // The holder is still alive and has released nothing, as endHolder runs only when the test
    // ends. This start can therefore succeed only with a new block.
    boot();
    EXPECT_EQ(GUI_getKeypadLockStatus(), 0) << "the new block is free";
}

TEST_F(ProcessTest, TheWatchdogEndsAGuiWhoseTicksFindTheQueueFull)
{
    guiMayFail = true;
    boot();
    std::atomic<bool> flooding = true;
    // Each page that gui reads is filled again at once, so that the one-second ticks cannot be queued.
    std::thread flood([&] {
        // With O_NONBLOCK a send to a full queue fails at once, which ends the inner loop and
        // leads back to poll. Without it the thread could hang in a write and never see the flag
        // cleared.
        const UniqueFd queue(plat_open(GUI_QUEUE_PATH, O_RDWR | O_NONBLOCK));
        pollfd writable = {queue.get(), POLLOUT, 0};
        // The timeout of 100 ms makes the loop look at the flag even while the queue stays full,
        // so that join returns soon.
        while (flooding && poll(&writable, 1, 100) >= 0) {
            while (flooding && fifoSend(queue.get(), GUI_MSG_STATUS_BAR, 0, nullptr, 0) == 0)
                continue;
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const bool ended = waitFor([&] { return phone.init.guiPid() == 0; }, 40s);
    const auto lasted = std::chrono::steady_clock::now() - start;
    // The thread is stopped and joined before any ASSERT can return, because destroying a joinable
    // std::thread terminates the whole test program.
    flooding = false;
    flood.join();
    ASSERT_TRUE(ended) << "gui lives on without its ticks";
    EXPECT_LT(lasted, 14s) << "ten seconds without a tick, and the one that was queued before";
    EXPECT_EQ(phone.init.exits.count(&InitProcess::Exit::status, -SIGABRT), 1);
    EXPECT_THAT(logText(), HasSubstr("SendQ failed"));
    EXPECT_THAT(logText(), HasSubstr("Stuck("));
}

TEST_F(ProcessTest, FramesFromAHostileWriterAreDropped)
{
    boot();
    // Each kind is sent with counts of 0, 1 and 2. The two excepted kinds fail the inner loop's
    // condition at once and send nothing.
    for (int kind = 0; kind < 80; ++kind) {
        const std::int32_t words[] = {kind, 0x41414141};
        for (int count = 0; count <= 2 && kind != GUI_MSG_LEAVE && kind != GUI_MSG_BATTERY_READING; ++count)
            fifoNameSend(GUI_QUEUE_PATH, kind, count, words, 0);
    }
    settle();
    EXPECT_EQ(phone.calls.events.count(&CallEvent::code, SK_CODE_KEY_DIGIT), 0) << "a kind was taken for a key";
    // An ordinary key must still work afterwards, which shows that the odd frames neither ended
    // gui nor blocked its queue.
    press("down");
    EXPECT_TRUE(shows("Phone Settings"));
}

TEST_F(ProcessTest, AKeypadThatAppearsLateIsFound)
{
    ASSERT_EQ(plat_rename(kKeypadDevice, "/dev/away"), 0);
    boot();
    // Waiting for the reader's complaint makes sure that gui has met the missing device before it
    // is put back.
    ASSERT_TRUE(waitFor([] { return readFile(kGuiOutputPath).find("select() error!!") != std::string::npos; }));
    ASSERT_EQ(plat_rename("/dev/away", kKeypadDevice), 0);
    press("down");
    EXPECT_TRUE(shows("Phone Settings"));

    const KeypadEvent exit{0, 0, kKeypadExitType, 0, 0};
    const UniqueFd device(plat_open(kKeypadDevice, O_WRONLY));
    ASSERT_EQ(write(device.get(), &exit, sizeof exit), static_cast<ssize_t>(sizeof exit));
    EXPECT_TRUE(waitForLog("KEYPAD: exiting keypad_report thread"));
}

/// Nothing reads when the keypad or the GUI queue was last read, and the file system would write it for every key.
TEST_F(ProcessTest, KeysLeaveTheAccessTimesOfTheirRoadAlone)
{
    boot();
    constexpr timespec kLongAgo = {1, 0};
    // The first entry sets the access time, the second leaves the modification time as it is. An
    // access time this old would be renewed by a read even on a file system mounted with relatime.
    const timespec times[2] = {kLongAgo, {0, UTIME_OMIT}};
    // A failed stat gives -1, which can never pass for the expected time of 1.
    const auto accessTime = [](const char* path) {
        struct stat status = {};
        return stat(plat_path(path).text, &status) == 0 ? status.st_atim.tv_sec : -1;
    };
    for (const char* path : {kKeypadDevice, GUI_QUEUE_PATH})
        ASSERT_EQ(utimensat(AT_FDCWD, plat_path(path).text, times, 0), 0);
    press("down");
    EXPECT_TRUE(shows("Phone Settings"));
    EXPECT_EQ(accessTime(kKeypadDevice), kLongAgo.tv_sec);
    EXPECT_EQ(accessTime(GUI_QUEUE_PATH), kLongAgo.tv_sec);
}

}  // namespace
