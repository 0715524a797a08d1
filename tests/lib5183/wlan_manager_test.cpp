/*
 * Plays the WLAN manager in a child process that answers through shared memory. The library writes
 * a request to the event pipe, the child puts the statistics in the block and raises a semaphore,
 * and the library copies them out. Keys come from the manager's program file, so that file must
 * exist before anything is asked.
 */
#include "lib5183/wlan_manager.h"

#include "base/build_variant.h"
#include "tests/support/pipe_reader.h"
#include "tests/support/root_test.h"

#include <dlfcn.h>
#include <sys/sem.h>
#include <sys/shm.h>

namespace {

class WlanManagerTest : public RootTest {
protected:
    WlanManagerTest() { writeFile("/voice/wlanmgr", ""); }

    // Without IPC_CREAT this finds the set but does not make it, so the library must have created
    // it earlier.
    static int semaphores() { return semget(plat_fileKey("/voice/wlanmgr", 2), 4, 0); }

    /// Waits for a request, puts `bytes` in the block and raises a semaphore.
    pid_t answerInChild(std::uint32_t request, int offset, const std::string& bytes, unsigned short ready)
    {
        return forkChild([&] {
            std::string frame;
            if (!waitFor([&] { return !(frame = events.take()).empty(); }))
                return 2;
            // Looked up after the request has arrived, because the child relies on the block that
            // the caller made.
            auto* block = static_cast<char*>(shmat(shmget(plat_fileKey("/voice/wlanmgr", 1), 760, 0), nullptr, 0));
            bytes.copy(block + offset, bytes.size());
            // Raised after the copy, so the waiting caller finds the bytes complete.
            sembuf raise = {ready, 1, 0};
            semop(semaphores(), &raise, 1);
            return frame == frameBytes(128, wordBytes({request, 0})) ? 0 : 1;
        });
    }

    PipeReader events{"/var/tmp/evmgrque"};
};

TEST_F(WlanManagerTest, StatisticsComeBackThroughTheBlock)
{
    // The two areas lie end to end: 296 + 464 = 760, the size of the block.
    const std::tuple<int (*)(void*), int, int, std::string, int> cases[] = {
        {WLAN_GetStatistics, 3, 0, std::string(296, 's'), 1},
        {WLAN_GetTxStatistics, 4, 296, std::string(464, 't'), 3},
    };
    for (const auto& [get, request, offset, bytes, ready] : cases) {
        const pid_t manager = answerInChild(request, offset, bytes, ready);
        // One spare byte shows whether the copy runs past its area.
        std::string out(bytes.size() + 1, '-');
        EXPECT_EQ(get(out.data()), 0);
        EXPECT_EQ(out, bytes + "-");
        EXPECT_EQ(reapChild(manager), 0);
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(semctl(semaphores(), index, GETVAL), index % 2 == 0) << index;
    }
    // With the set gone, the next request must fail instead of waiting for an answer.
    semctl(semaphores(), 0, IPC_RMID);
    char out[296];
    EXPECT_EQ(WLAN_GetStatistics(out), 1);
}

TEST_F(WlanManagerTest, WithoutTheManagersProgramThereIsNoKeyAndSoNoBlock)
{
    plat_unlink("/voice/wlanmgr");
    // A process that never asked is told that the program is missing. One that asked in an earlier root keeps what it
    // found there, which is gone by now.
    char out[296];
    const int result = WLAN_GetStatistics(out);
    EXPECT_TRUE(result == ENOENT || result == 1) << result;
    EXPECT_EQ(plat_fileKey("/voice/wlanmgr", 1), -1);
}

TEST_F(WlanManagerTest, OnlyTheFirstBuildSetsThePowerMode)
{
    auto* setPowerMode = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_DEFAULT, "WLAN_SetPowerMode"));
    ASSERT_EQ(setPowerMode == nullptr, kSecondBuild);
    if (setPowerMode) {
        EXPECT_EQ(setPowerMode(8, 9), 0);
        EXPECT_EQ(events.take(), frameBytes(128, wordBytes({5, 8, 9, 0})));
    }
}

}  // namespace
