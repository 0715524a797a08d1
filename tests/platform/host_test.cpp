/*
 * Checks that the host platform keeps a process inside its simulated root: paths, IPC keys,
 * devices, log and helper programs. PHONE_ROOT names the current root, and creating a second
 * SimRoot switches to it, so tests that do this set the variable back afterwards. Several tests
 * keep a descriptor or an open log across such a change, to see that the answer follows the
 * present state.
 */
#include "base/scope.h"
#include "platform/devices.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"

#include <filesystem>
#include <set>
#include <sys/msg.h>
#include <syslog.h>

namespace {

using HostPlatformTest = RootTest;

std::set<key_t> someKeys()
{
    // Varies the number, the letter and the folder in turn, so a key that ignored one of them
    // would shrink the set.
    return {plat_fixedKey(1), plat_fixedKey(0x12345), plat_fileKey("/tmp", 'x'), plat_fileKey("/tmp", 'y'),
            plat_fileKey("/var/tmp", 'x')};
}

/// The first key of the root's range, as the root records it for all its processes; empty while it has none.
std::string recordedRange()
{
    // The overload with an error code returns an empty path for a missing link, where the other
    // would throw.
    std::error_code none;
    return std::filesystem::read_symlink(plat_path("/.keys/range").text, none).string();
}

TEST_F(HostPlatformTest, PathsStayUnderTheRoot)
{
    EXPECT_EQ(plat_path("/etc/a").text, root.folder() + "/etc/a");
    for (const std::string& path : {std::string("/../etc"), std::string("/var/./../../x"), std::string(2000, 'x')})
        EXPECT_STREQ(plat_path(path.c_str()).text, "");
}

TEST_F(HostPlatformTest, RootsShareNoKeyAndLeaveNothingBehind)
{
    std::set<key_t> keys = someKeys();
    // A child under the same root must compute the same keys, or processes could not find each
    // other's queues.
    EXPECT_EQ(reapChild(forkChild([&] { return someKeys() != keys; })), 0);
    EXPECT_EQ(plat_fileKey("/missing", 'x'), -1);

    int queue = -1;
    std::string folder;
    {
        const SimRoot other;
        folder = other.folder();
        // merge adds just the keys that are not there yet, so 5 + 5 = 10 proves that the roots
        // share none.
        keys.merge(someKeys());
        queue = msgget(plat_fileKey("/tmp", 'x'), IPC_CREAT | 0600);
        ASSERT_GE(queue, 0);
    }
    setenv("PHONE_ROOT", root.folder().c_str(), 1);
    EXPECT_EQ(keys.size(), 10U);
    // The queue went with its root, so removing it again fails.
    EXPECT_EQ(msgctl(queue, IPC_RMID, nullptr), -1);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(HostPlatformTest, KeysGivenUpAreNotHandedOutAgain)
{
    const key_t claimed = plat_fixedKey(0);  // before the link is read, whichever argument is evaluated first
    EXPECT_EQ(recordedRange(), std::to_string(claimed));
    host_releaseKeys();
    ASSERT_EQ(recordedRange(), "");
    const key_t first = plat_fixedKey(0);
    EXPECT_EQ(recordedRange(), std::to_string(first));
    // Fixed keys are offsets from the first key of the range.
    EXPECT_EQ(plat_fixedKey(1), first + 1);
}

TEST_F(HostPlatformTest, ADescriptorIsTheDeviceThatItsFileIsNow)
{
    const auto readsTheClock = [](int fd) {
        std::int32_t words[2] = {};
        return plat_ioctl(fd, kClockReadSystem, words) == 0 && words[0] > 0;
    };
    UniqueFd entry(plat_open(kClockEntry, O_RDONLY));
    ASSERT_TRUE(readsTheClock(entry.get()));
    ASSERT_TRUE(readsTheClock(entry.get()));
    // The descriptor still refers to the same file, but that file no longer lies at the clock's
    // name and so stops being the clock.
    ASSERT_EQ(plat_rename(kClockEntry, "/proc/elsewhere"), 0);
    EXPECT_FALSE(readsTheClock(entry.get()));
    ASSERT_EQ(plat_rename("/proc/elsewhere", kClockEntry), 0);
    EXPECT_TRUE(readsTheClock(entry.get()));

    {
        const SimRoot other;
        EXPECT_FALSE(readsTheClock(entry.get())) << "the device of another root";
    }
    setenv("PHONE_ROOT", root.folder().c_str(), 1);
    EXPECT_TRUE(readsTheClock(entry.get()));

    // The kernel hands out the lowest free number, so closing first makes the next open reuse it.
    // The number alone must not identify a device.
    const int number = entry.get();
    entry.reset();
    entry = UniqueFd(plat_open(kPowerDevice, O_RDONLY));
    ASSERT_EQ(entry.get(), number);
    EXPECT_FALSE(readsTheClock(entry.get()));
}

TEST_F(HostPlatformTest, TheLogGoesToTheFileOfItsRootEvenWhenThatIsRemovedOrEmptied)
{
    plat_openLog("host");
    plat_log(LOG_ERR, "kept");
    plat_unlink(kHostLogFile);
    plat_log(LOG_ERR, "after removal");
    EXPECT_EQ(logText(), "host <3> after removal\n");
    // The next line must start at the beginning of the emptied file; writing at the old offset
    // would leave a gap of zero bytes.
    writeFile(kHostLogFile, {});
    plat_log(LOG_ERR, "after emptying");
    EXPECT_EQ(logText(), "host <3> after emptying\n");
    {
        const SimRoot other;
        plat_log(LOG_ERR, "elsewhere");
        EXPECT_EQ(logText(), "host <3> elsewhere\n");
    }
    setenv("PHONE_ROOT", root.folder().c_str(), 1);
    plat_log(LOG_ERR, "back");
    EXPECT_EQ(logText(), "host <3> after emptying\nhost <3> back\n");
}

TEST_F(HostPlatformTest, WithoutARootTheProcessStops)
{
    const auto touchTheMachine = [] {
        unsetenv("PHONE_ROOT");
        return plat_open("/etc/passwd", O_RDONLY) < 0 ? 2 : 0;
    };
    // The child's own results are 2 and 0, so EXIT_FAILURE shows that it was stopped before
    // plat_open returned.
    EXPECT_EQ(reapChild(forkChild(touchTheMachine)), EXIT_FAILURE);
}

TEST_F(HostPlatformTest, AFolderWithOtherContentsIsNotTakenForARoot)
{
    // The folder is left as it was: the constructor throws, and the file survives.
    writeFile("/precious/tmp/file", "kept");
    EXPECT_THROW(SimRoot(root.folder() + "/precious"), std::runtime_error);
    EXPECT_EQ(readFile("/precious/tmp/file"), "kept");
}

TEST_F(HostPlatformTest, AFileOpenedAsAStreamIsCreatedForItsOwnerToWrite)
{
    // With no mask in force, the mode seen is the one that the platform asked for.
    const UmaskScope mask(0);
    for (const char* mode : {"w", "ab", "wbe", "w+"}) {
        plat_unlink("/var/tmp/stream");
        const UniqueFile file(plat_fopen("/var/tmp/stream", mode));
        ASSERT_TRUE(file) << mode;
        EXPECT_GE(fputs(mode, file.get()), 0) << mode;
        EXPECT_EQ(fileMode("/var/tmp/stream"), 0644) << mode;
    }
    writeFile("/var/tmp/stream", "kept");
    // Neither mode may empty the file. Afterwards "wx" fails because the file exists, and "q" is
    // no mode.
    for (const char* mode : {"a", "r+"})
        EXPECT_TRUE(UniqueFile(plat_fopen("/var/tmp/stream", mode))) << mode;
    EXPECT_EQ(readFile("/var/tmp/stream"), "kept");
    EXPECT_FALSE(UniqueFile(plat_fopen("/var/tmp/stream", "wx")));
    EXPECT_FALSE(UniqueFile(plat_fopen("/var/tmp/stream", "q")));
}

TEST_F(HostPlatformTest, HelperProgramsInheritNoDescriptor)
{
    // F_DUPFD takes the first free number from 77 up and leaves it inheritable, so plat_spawn has
    // to keep it from the helper.
    const UniqueFd leaky(fcntl(STDIN_FILENO + 2, F_DUPFD, 77));
    // The helper passes on its argument as exit status when descriptor 77 is absent, so 7 proves
    // both points.
    writeProgram("/sbin/helper", "[ ! -e /proc/self/fd/77 ] && exit $1");
    const char* const argv[] = {"helper", "7", nullptr};
    EXPECT_EQ(reapChild(plat_spawn("/sbin/helper", argv)), 7);
    EXPECT_EQ(plat_spawn("/sbin/missing", argv), -1);
}

}  // namespace
