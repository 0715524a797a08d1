/*
 * Runs two timer interfaces against real time: the TM calls, with a list of waiting timers, and
 * the KTM calls, which depend on a device. Routines leave their traces in a locked string or in
 * atomic counters, and the tests poll these with waitFor. Timers must be set up after the service
 * starts, and an enabled TM timer has to be disabled before it can be reset or deleted.
 */
#include "lib5183/kernel_timers.h"
#include "lib5183/timer_service.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"

#include <atomic>
#include <mutex>

using testing::ElementsAre;

namespace {

constexpr std::uint32_t kHour = 3'600'000;

std::mutex firedLock;
std::string firedIds;

void note(std::uintptr_t id)
{
    const std::lock_guard guard(firedLock);
    firedIds += static_cast<char>(id);
}

std::string fired()
{
    const std::lock_guard guard(firedLock);
    return firedIds;
}

class TimerServiceTest : public RootTest {
protected:
    void SetUp() override
    {
        // Cleared before the service starts, while no routine can be adding to it.
        firedIds.clear();
        ASSERT_EQ(TM_Initialize(), 0);
    }
    // Stops the service while the fixture's timers still exist, since its list may still refer to
    // them.
    void TearDown() override { TM_Remove(); }

    TmTimer a, b, c;
};

TEST_F(TimerServiceTest, TheListHoldsDifferences)
{
    // In whole hours, so that the time the test itself takes does not show.
    const auto hours = [](const TmTimer& timer) { return (timer.node.delta + kHour / 2) / kHour; };
    // A node stores the time after its predecessor. Due at 2, 7 and 3 hours, the timers are linked
    // as a, b, c with 2, 3 - 2 = 1 and 7 - 3 = 4.
    TM_Create_Timer(&a, "first", note, 'a', 2 * kHour, 0, 1);
    TM_Create_Timer(&c, "last", note, 'c', 7 * kHour, 0, 1);
    TM_Create_Timer(&b, "between", note, 'b', 3 * kHour, 0, 1);
    EXPECT_THAT((std::array{hours(a), hours(b), hours(c)}), ElementsAre(2, 1, 4));
    EXPECT_STREQ(b.name, "betwee");
    EXPECT_NEAR(TM_Read_Timer(), 2 * kHour, kHour / 2.0);

    // Removing a node hands its difference to the next one: c goes from 4 to 4 + 1 = 5, and then
    // to 5 + 2 = 7 when a leaves.
    TM_Control_Timer(&b, 0);
    EXPECT_EQ(hours(c), 5U);
    TM_Control_Timer(&a, 0);
    EXPECT_EQ(hours(c), 7U);
}

TEST_F(TimerServiceTest, ArgumentsAreCheckedInOrder)
{
    // Each call mends the fault reported by the one before, which fixes the order: timer, routine,
    // enable flag, then a zero time for an enabled timer.
    EXPECT_EQ(TM_Create_Timer(nullptr, "", nullptr, 0, 0, 0, 2), -26);
    EXPECT_EQ(TM_Create_Timer(&a, "", nullptr, 0, 0, 0, 2), -7);
    EXPECT_EQ(TM_Create_Timer(&a, "", note, 0, 0, 0, 2), -5);
    EXPECT_EQ(TM_Create_Timer(&a, "", note, 0, 0, 0, 1), -52);
    ASSERT_EQ(TM_Create_Timer(&a, "", note, 0, kHour, 0, 1), 0);
    EXPECT_EQ(TM_Control_Timer(&a, 2), -5);
    EXPECT_EQ(TM_Reset_Timer(&a, note, 1, 0, 0), -35);
    EXPECT_EQ(TM_Delete_Timer(&a), -35);
    EXPECT_EQ(TM_Control_Timer(&a, 0), 0);
    EXPECT_EQ(TM_Delete_Timer(&a), 0);
    EXPECT_EQ(TM_Control_Timer(&a, 1), -26);
    EXPECT_EQ(TM_Delete_Timer(&a), -26);
}

TEST_F(TimerServiceTest, TimersFireInOrderAndNeverEarly)
{
    const auto start = std::chrono::steady_clock::now();
    // The longest timer comes first, so the service must cut short a wait that it may already have
    // begun.
    TM_Create_Timer(&c, "", note, 'c', kHour, 0, 1);
    TM_Create_Timer(&a, "", note, 'a', 30, 0, 1);
    TM_Create_Timer(&b, "", note, 'b', 60, 0, 1);
    ASSERT_TRUE(waitFor([] { return fired() == "ab"; })) << fired();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 55ms);
    EXPECT_EQ(TM_Delete_Timer(&a), 0) << "a timer that runs once disables itself";
}

TEST_F(TimerServiceTest, APeriodicTimerRunsUntilItsRoutineDisablesIt)
{
    // The timer's own address serves as its id, so the routine can disable it. The service must
    // therefore accept a control call while it runs a routine.
    const auto threeTimes = [](std::uintptr_t self) {
        note('p');
        if (fired().size() == 3)
            TM_Control_Timer(reinterpret_cast<TmTimer*>(self), 0);  // NOLINT(performance-no-int-to-ptr)
    };
    TM_Create_Timer(&a, "", threeTimes, reinterpret_cast<std::uintptr_t>(&a), 2, 2, 1);
    ASSERT_TRUE(waitFor([] { return fired().size() >= 3; }));
    // Its 20 ms span many 2 ms periods, so a periodic timer still running would add more than
    // three p's.
    TM_Create_Timer(&b, "", note, 'b', 20, 0, 1);
    EXPECT_TRUE(waitFor([] { return fired() == "pppb"; })) << fired();
}

TEST_F(TimerServiceTest, AnExpiredTimerThatIsEnabledAgainDoesNotStallTheOthers)
{
    TM_Create_Timer(&a, "", note, 'a', 1, 0, 1);
    ASSERT_TRUE(waitFor([] { return fired() == "a"; }));
    TM_Control_Timer(&a, 1);
    TM_Create_Timer(&b, "", note, 'b', 5, 0, 1);
    ASSERT_TRUE(waitFor([] { return fired() == "aab"; })) << fired();
    EXPECT_EQ(TM_Reset_Timer(&a, note, 5, 0, 1), 0);
    EXPECT_TRUE(waitFor([] { return fired() == "aaba"; }));
}

using KernelTimersTest = RootTest;

int count(void* counter)
{
    return ++*static_cast<std::atomic<int>*>(counter);
}

TEST_F(KernelTimersTest, CallbacksRunWithTheirArguments)
{
    // Static, so that the lambdas without captures can read them and they outlive the callbacks.
    static std::atomic<int> once, periodic, disabled;
    static KtmTimer timers[3];
    ASSERT_EQ(KTM_Init(), 0);
    EXPECT_EQ(KTM_AddTimer(&timers[0], "none", 0, 0, nullptr, nullptr, 0), -1);
    ASSERT_EQ(KTM_AddTimer(&timers[0], "once", 0, 0, count, &once, 1), 0);
    ASSERT_EQ(KTM_AddTimer(&timers[1], "periodic", 0, 0, count, &periodic, 0), 0);
    ASSERT_EQ(KTM_AddTimer(&timers[2], "disabled", 0, 0, count, &disabled, 0), 0);
    // Set to expire before the periodic timer, it would have run by the fifth periodic call if the
    // value 2 did not keep it off.
    KTM_SetTimer(&timers[2], 1, 0, 2);
    KTM_SetTimer(&timers[0], 1, 0, 3);
    KTM_SetTimer(&timers[1], 2, 2, 1);

    ASSERT_TRUE(waitFor([] { return periodic >= 5; }));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(disabled, 0);
    EXPECT_THAT(logText(), testing::HasSubstr("KTM timedout: -once- id 1 "));
    EXPECT_EQ(KTM_DelTimer(&timers[1]), 0);
    EXPECT_EQ(KTM_DelTimer(&timers[1]), -1);
    EXPECT_EQ(KTM_exit(), 0);
}

TEST_F(KernelTimersTest, AHangUpEndsTheProcessAndAMissingDriverFails)
{
    // The child returns 2 or 3 by itself, so status 1 must come from the library ending the
    // process. The device it removed stays gone, which makes the parent's KTM_Init fail.
    const pid_t child = forkChild([] {
        KTM_Init();
        plat_unlink("/dev/misc/dsp");
        return waitFor([] { return false; }) ? 2 : 3;
    });
    EXPECT_EQ(reapChild(child), 1);
    EXPECT_EQ(KTM_Init(), -1);
}

}  // namespace
