#include "lib5183/call_lists.h"

#include "base/format.h"
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/call_block.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"
#include "tests/support/stuck_file.h"

#include <csignal>
#include <filesystem>
#include <future>
#include <sys/stat.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

constexpr const char* kFile = "/etc/missedcalls.log";
const std::string kHeader = "vers:    1.   1\n";

CallLogEntry makeCall(std::string_view number, std::string_view name = {})
{
    CallLogEntry call = {{}, 12, 3, 9, 45, 0, 61};
    copyText(call.parties[0].name, name);
    copyText(call.parties[0].number, number);
    return call;
}

std::string line(int ordinal, const char* number, const char* name = "")
{
    return formatText("%4d, 0,12, 3, 9,45,   61,%39s,%32s,%39s,%32s,%39s,%32s\n", ordinal, name, number, "", "", "",
                      "");
}

class CallListsTest : public RootTest {
protected:
    CallListsTest() { reload(); }

    static void reload() { initGTMLXVarStruct(); }

    static void add(const CallLogEntry& call) { SIG3GUI_addToCidList(0, &call); }

    static CallLogEntry callAt(int index)
    {
        CallLogEntry call;
        SIG3GUI_getCidFromCidList(0, &call, index);
        return call;
    }

    /// "index:number", the newest first.
    static std::vector<std::string> walk(int flags = 0)
    {
        std::vector<std::string> seen;
        const auto note = [](void* context, int, const CallLogEntry* call, int index) {
            static_cast<decltype(seen)*>(context)->push_back(formatText("%d:%s", index, call->parties[0].number));
            return 1;
        };
        SIG3GUI_iterateCidList(note, &seen, 0, flags);
        return seen;
    }
};

TEST_F(CallListsTest, AFullListLosesItsOldestAndRemovalClosesTheGap)
{
    for (int i = 0; i < 40; ++i)
        add(makeCall(std::to_string(i)));
    EXPECT_EQ(SIG3GUI_getCountFromCidList(0), 31);
    EXPECT_STREQ(callAt(0).parties[0].number, "9");

    CallLogEntry removed;
    EXPECT_EQ(SIG3GUI_removeFromCidList(0, &removed, 1), 1);
    EXPECT_STREQ(removed.parties[0].number, "10");
    EXPECT_EQ(SIG3GUI_removeFromCidList(0, nullptr, 0x70000000), 1);
    add(makeCall("new"));
    const auto calls = walk();
    EXPECT_THAT((std::array{calls[0], calls[1], calls[28], calls[29]}), ElementsAre("29:new", "28:38", "1:11", "0:9"));
}

TEST_F(CallListsTest, WhatIsNotThereIsNotFound)
{
    CallLogEntry call = makeCall("1");
    EXPECT_EQ(SIG3GUI_replaceLastInCidList(0, &call), 0);
    EXPECT_EQ(SIG3GUI_addToCidList(3, &call), 0);
    EXPECT_EQ(SIG3GUI_addToCidList(-1, &call), 0);
    EXPECT_EQ(SIG3GUI_getCidFromCidList(0, &call, 0x70000000), 0);
    EXPECT_EQ(call.duration, 0);
    add(makeCall("1"));
    for (const int index : {-1, 1}) {
        EXPECT_EQ(SIG3GUI_getCidFromCidList(0, &call, index), 0);
        EXPECT_EQ(SIG3GUI_removeFromCidList(0, &call, index), 0);
    }
    rmGTMLXVarStruct();
    EXPECT_EQ(SIG3GUI_getCountFromCidList(0), 0);
    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), -1);
}

TEST_F(CallListsTest, TheNewestMatchTakesADurationAndHidesItsTwins)
{
    for (const char* number : {"A", "B", "A", "C"})
        add(makeCall(number));
    CallLogEntry call = makeCall("A");
    call.duration = 500;
    SIG3GUI_updateDurationCidList(0, &call);
    EXPECT_EQ(callAt(0).duration, 61);
    EXPECT_EQ(callAt(2).duration, 500);
    EXPECT_THAT(walk(2), ElementsAre("3:C", "2:A", "1:B"));

    call = makeCall("D");
    copyText(call.parties[1].number, "B");
    SIG3GUI_replaceLastInCidList(0, &call);
    EXPECT_THAT(walk(2), ElementsAre("3:D", "2:A"));
}

TEST_F(CallListsTest, SavingWritesFixedLinesAndAnEndLine)
{
    add(makeCall("100", "Ann"));
    add(makeCall("200"));
    const UmaskScope mask(0);
    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), 0);
    EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, "100", "Ann") + line(1, "200") + "  -1,"));
    EXPECT_EQ(readFile(kFile).size(), 16U + 3 * 245);
    EXPECT_EQ(fileMode(kFile), 0644) << "only the telephone's own processes write its call lists";
    EXPECT_FALSE(fileExists("/etc/placedcalls.log"));
}

TEST_F(CallListsTest, AwkwardValuesSurviveARestart)
{
    CallLogEntry extreme = makeCall("3");
    std::ranges::fill(extreme.parties[0].name, 'n');
    extreme.duration = 1234567;
    extreme.hour = 200;
    for (const CallLogEntry& call : {makeCall("1", "Doe, Jane"), makeCall("2", "  two\nlines"), extreme, makeCall("4")})
        add(call);
    SIG3GUI_updateCidListToFlash();
    reload();

    EXPECT_THAT(walk(), ElementsAre("3:4", "2:3", "1:2", "0:1"));
    EXPECT_STREQ(callAt(0).parties[0].name, "Doe, Jane");
    EXPECT_STREQ(callAt(1).parties[0].name, "two lines");
    EXPECT_EQ(callAt(2).parties[0].name, std::string(39, 'n'));
    EXPECT_EQ(callAt(2).duration, 99999);
    EXPECT_EQ(callAt(2).hour, 99);
    EXPECT_EQ(bytesOf(callAt(3)), bytesOf(makeCall("4")));
}

TEST_F(CallListsTest, LoadingStopsAtWhatItCannotTrust)
{
    std::string tooMany = kHeader;
    for (int i = 0; i < 40; ++i)
        tooMany += line(i, "1");
    const std::pair<std::string, int> cases[] = {
        {line(0, "1"), 0},
        {"vers:    2.   0\n" + line(0, "1"), 0},
        {kHeader + "rubbish\n", 0},
        {kHeader + line(0, "1") + line(1, "2") + line(3, "3"), 2},
        {kHeader + "0,0,1,2,3,4,5,Short,77\n", 1},
        {tooMany, 31},
    };
    for (const auto& [file, count] : cases) {
        writeFile(kFile, file);
        reload();
        EXPECT_EQ(SIG3GUI_getCountFromCidList(0), count) << file.substr(0, 60);
    }
}

TEST_F(CallListsTest, AnOlderFileIsRewrittenOnceASaveSucceeds)
{
    const std::string older = "vers:    1.   0\n0,0,12,3,9,45,61, Ann, 100\n";
    writeFile(kFile, older);
    reload();
    writeFile(temporaryCallListFile(kFile) + "/obstacle", "");
    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), -1);
    EXPECT_EQ(readFile(kFile), older);

    std::filesystem::remove_all(plat_path(temporaryCallListFile(kFile).c_str()).text);
    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), 0);
    EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, "100", "Ann")));
}

TEST_F(CallListsTest, TheListsCanBeReadWhileAFileIsSlowToWrite)
{
    constexpr int kCalls = 20;  // more than a page of lines
    for (int i = 0; i < kCalls; ++i)
        add(makeCall(std::to_string(i)));
    StuckFile file(temporaryCallListFile(kFile));
    auto saving = std::async(std::launch::async, SIG3GUI_updateCidListToFlash);
    ASSERT_TRUE(waitFor([&] { return file.isFull(); }));

    auto reading = std::async(std::launch::async, [] { return SIG3GUI_getCountFromCidList(0); });
    EXPECT_EQ(reading.wait_for(5s), std::future_status::ready) << "the block is held while the file is written";
    EXPECT_EQ(file.drainUntil(saving), -1);
    EXPECT_EQ(reading.get(), kCalls);

    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), 0) << "the list is still to be saved";
    EXPECT_EQ(readFile(kFile).size(), 16U + (kCalls + 1) * 245);
}

TEST_F(CallListsTest, AClearedListStaysEmptyAfterARestart)
{
    EXPECT_EQ(SIG3GUI_clearCidList(0), 0);
    EXPECT_FALSE(fileExists(kFile));
    add(makeCall("1"));
    add(makeCall("2"));
    SIG3GUI_updateCidListToFlash();
    EXPECT_EQ(SIG3GUI_clearCidList(0), 1);
    add(makeCall("3"));
    EXPECT_THAT(walk(), ElementsAre("0:3"));
    reload();
    EXPECT_THAT(walk(), IsEmpty());
}

/// The files of the missed calls' list in /etc, finished or not.
std::vector<std::string> filesOfTheList()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(plat_path("/etc").text)) {
        if (std::string name = entry.path().filename(); name.starts_with("missedcalls.log"))
            names.push_back(std::move(name));
    }
    return names;
}

TEST_F(CallListsTest, AWriterThatDiesLeavesNothingBehind)
{
    for (int i = 0; i < 20; ++i)  // more than a page of lines
        add(makeCall(std::to_string(i)));
    StuckFile file(temporaryCallListFile(kFile));
    const pid_t writer = forkChild(SIG3GUI_updateCidListToFlash);
    ASSERT_TRUE(waitFor([&] { return file.isFull(); }));
    kill(writer, SIGKILL);
    EXPECT_EQ(reapChild(writer), -SIGKILL);

    reload();
    ASSERT_THAT(filesOfTheList(), IsEmpty()) << "the file of the writer that died is left";
    for (const char* number : {"a", "b"}) {
        add(makeCall(number));
        EXPECT_EQ(SIG3GUI_updateCidListToFlash(), 0);
    }
    EXPECT_THAT(filesOfTheList(), ElementsAre("missedcalls.log"));
}

TEST_F(CallListsTest, ACallAddedWhileTheListIsWrittenIsSavedNextTime)
{
    add(makeCall("1"));
    std::future<int> saving;  // ended after the file is let go, also when the test stops early
    HeldFile held(temporaryCallListFile(kFile));
    ASSERT_TRUE(held.isLeased());
    saving = std::async(std::launch::async, SIG3GUI_updateCidListToFlash);
    ASSERT_TRUE(waitFor([&] { return held.isWaitedFor(); }));
    add(makeCall("2"));
    held.release();
    EXPECT_EQ(saving.get(), 0);
    EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, "1") + "  -1,"));

    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), 0);
    EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, "1") + line(1, "2") + "  -1,"));
}

/// The list of a running call, which ends on its own when the test lets go of what holds it.
std::future<int> start(int (*call)())
{
    return std::async(std::launch::async, call);
}

/// Whether a call ends within a few times the patience with another writer.
bool endsSoon(const std::future<int>& result)
{
    return result.wait_for(20s) == std::future_status::ready;
}

TEST_F(CallListsTest, AListClearedWhileAnotherProcessWritesItStaysEmpty)
{
    add(makeCall("1"));
    add(makeCall("2"));
    std::future<int> clearing;  // ended after the file is let go, also when the test stops early
    HeldFile held(temporaryCallListFile(kFile));
    ASSERT_TRUE(held.isLeased());
    const pid_t writer = forkChild(SIG3GUI_updateCidListToFlash);
    ASSERT_TRUE(waitFor([&] { return held.isWaitedFor(); }));

    clearing = start([] { return SIG3GUI_clearCidList(0); });
    ASSERT_TRUE(waitFor([&] { return SIG3GUI_getCountFromCidList(0) == 0; }));  // emptied, and waiting for its turn
    held.release();
    EXPECT_EQ(reapChild(writer), 0);
    EXPECT_EQ(clearing.get(), 1);
    reload();
    EXPECT_THAT(walk(), IsEmpty()) << "the other process's older copy took the place of the cleared list";
}

TEST_F(CallListsTest, AWriterThatKeepsItsTurnDelaysTheOthersSavesAndLosesNoCall)
{
    add(makeCall("1"));
    std::future<int> saving, clearing;  // ended after the file is let go, also when the test stops early
    HeldFile held(temporaryCallListFile(kFile));
    const pid_t writer = forkChild(SIG3GUI_updateCidListToFlash);
    ASSERT_TRUE(waitFor([&] { return held.isWaitedFor(); }));

    add(makeCall("2"));
    saving = start(SIG3GUI_updateCidListToFlash);
    ASSERT_TRUE(endsSoon(saving)) << "a save waits for ever for its turn";
    EXPECT_EQ(saving.get(), -1);
    clearing = start([] { return SIG3GUI_clearCidList(0); });
    ASSERT_TRUE(endsSoon(clearing)) << "a clear waits for ever for its turn";
    EXPECT_EQ(clearing.get(), 1);
    add(makeCall("3"));

    held.release();
    EXPECT_EQ(reapChild(writer), 0);
    EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, "1") + "  -1,")) << "the other writer's older copy";
    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), 0);
    EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, "3") + "  -1,"));
}

TEST_F(CallListsTest, AProcessWithoutRightsBeyondItsUsersSavesItsList)
{
    add(makeCall("1"));
    const pid_t writer = forkChild([] { return dropCapabilities() ? SIG3GUI_updateCidListToFlash() : 1; });
    EXPECT_EQ(reapChild(writer), 0);
    EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, "1") + "  -1,"));
}

/// Locks a file for ever in another process, as any process that may read it can.
pid_t keepLocked(const char* path)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const UniqueFd reader(ready[0]), writer(ready[1]);
    const pid_t keeper = forkChild([&] {
        const UniqueFd file(plat_open(path, O_RDONLY | O_NONBLOCK));
        const char locked = file && flock(file.get(), LOCK_EX) == 0 ? 1 : 0;
        if (write(writer.get(), &locked, 1) != 1 || !locked)
            return 1;
        pause();
        return 0;
    });
    char locked = 0;
    return read(reader.get(), &locked, 1) == 1 && locked ? keeper : -1;
}

TEST_F(CallListsTest, NothingThatOthersPutInTheSharedFolderKeepsAListFromItsFile)
{
    constexpr const char* kSharedName = "/var/tmp/calllogs.lock";
    writeFile("/etc/kept", "kept");
    const struct {
        const char* what;
        std::function<pid_t()> put;  // returns a process that keeps it, or 0
    } cases[] = {
        {"a link", [&] { return linkPath(kSharedName, "/etc/kept"), 0; }},
        {"a link to a missing file", [&] { return linkPath(kSharedName, "/etc/made"), 0; }},
        {"a pipe", [&] { return mkfifo(plat_path(kSharedName).text, 0666), 0; }},
        {"a file locked for ever", [&] { return writeFile(kSharedName, ""), keepLocked(kSharedName); }},
    };
    for (const auto& [what, put] : cases) {
        SCOPED_TRACE(what);
        plat_unlink(kSharedName);
        std::future<int> saving, clearing;  // ended after the keeper, also when the test stops early
        const pid_t keeper = put();
        ASSERT_GE(keeper, 0);
        const ScopeExit end([&] {
            if (keeper > 0)
                kill(keeper, SIGKILL), reapChild(keeper);
        });
        add(makeCall(what));
        saving = start(SIG3GUI_updateCidListToFlash);
        ASSERT_TRUE(endsSoon(saving));
        EXPECT_EQ(saving.get(), 0);
        EXPECT_THAT(readFile(kFile), StartsWith(kHeader + line(0, what) + "  -1,"));
        clearing = start([] { return SIG3GUI_clearCidList(0); });
        ASSERT_TRUE(endsSoon(clearing));
        EXPECT_EQ(clearing.get(), 1);
        EXPECT_THAT(readFile(kFile), StartsWith(kHeader + "  -1,"));
    }
    EXPECT_EQ(readFile("/etc/kept"), "kept");
    EXPECT_FALSE(fileExists("/etc/made"));
}

}  // namespace
