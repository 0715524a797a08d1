#include "gui/apps/glue/battery.h"

#include "gui/runtime/state.h"
#include "lib5183/device_control.h"
#include "platform/host/host.h"
#include "tests/support/gui_block_test.h"
#include "tests/support/pipe_reader.h"

#include <cstdio>
#include <functional>

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

const std::string kFastCharge = "/dev/TPS 38 1\n/dev/TPS 39 1\n";
const std::string kSlowCharge = "/dev/TPS 38 0\n/dev/TPS 39 0\n";

class BatteryTest : public GuiBlockTest {
protected:
    BatteryTest()
    {
        GUI_flags().chargerMode = true;  // so that the monitor needs no browser
        initGEvmgrVarStruct();
        addPhrase(5894, "Battery Low!");
    }

    static void setCharger(int status)
    {
        host_writeRegister(&HostHardware::connections, 1);
        host_writeRegister(&HostHardware::charging, status);
    }

    /// Feeds readings that count as `value` with the display lit. Returns the filtered value, or -1 for a rejection.
    static int feed(int value, int times = 1)
    {
        int result = 0;
        for (int i = 0; i < times; ++i) {
            result = value - 20;
            const bool rejected = BAT_processRawValue(result) != 0;
            BAT_updateBatteryLevel(result);
            result = rejected ? -1 : result;
        }
        return result;
    }

    static bool hasShutDown() { return logText().find("Sending shutdown event") != std::string::npos; }

    bool hasWarned() const { return gui.take().find("Battery Low!") != std::string::npos; }

    /// Runs the timer until it asks for a reading, and returns the seconds that took.
    int secondsUntilRequest() const
    {
        audio.take();
        int seconds = 0;
        while (++seconds < 2000 && (BAT_onBatteryTimer(), audio.take().empty())) {
        }
        return seconds;
    }

    /// The monitor keeps its state for the life of the program, as it does in gui. This program never runs it itself:
    /// each test runs it in a child, which begins with the state of a program that has just started.
    void inNewProgram(const std::function<void()>& test) const
    {
        std::fflush(nullptr);  // or the child would repeat what this process has yet to print
        const pid_t child = forkChild([&] {
            test();
            std::fflush(nullptr);
            return HasFailure() ? 1 : 0;
        });
        EXPECT_EQ(reapChild(child), 0) << "the failures above are the child's";
    }

    PipeReader gui{"/var/tmp/XMLMSG"};
    PipeReader audio{"/var/tmp/audevque"};
};

TEST_F(BatteryTest, ImplausibleReadingsAreRejectedAndTheOthersFiltered)
{
    inNewProgram([&] {
        setBatteryLevel(4);
        for (const int value : {54000, 56800, -5})
            EXPECT_EQ(feed(value), -1);
        EXPECT_EQ(getBatteryLevel(), 4) << "a rejection before the first reading says nothing";

        feed(56799);
        EXPECT_EQ(feed(55841, 5), 56000);
        EXPECT_EQ(feed(56000 - 801), -1);
        EXPECT_EQ(feed(56000 - 800), 55800);
    });
}

TEST_F(BatteryTest, LevelsMoveWithHysteresis)
{
    const std::tuple<bool, int, int, int> cases[] = {
        {false, 2, 55800, 2}, {false, 2, 55801, 3}, {false, 2, 55550, 2}, {false, 2, 55549, 1}, {false, 2, 56101, 4},
        {false, 5, 55000, 0}, {false, 0, 56799, 5}, {false, 9, 55000, 5}, {true, 2, 56050, 2},  {true, 2, 55749, 1},
    };
    const PipeReader events("/var/tmp/evmgrque");
    for (const auto& [charger, from, value, to] : cases) {
        host_writeRegister(&HostHardware::connections, charger);
        setBatteryLevel(from);
        BAT_updateBatteryLevel(value);
        EXPECT_EQ(getBatteryLevel(), to) << from << ' ' << value;
        EXPECT_EQ(events.take(), from == to ? "" : frameBytes(2, wordBytes({static_cast<unsigned>(to), 0})));
    }
}

TEST_F(BatteryTest, AnEmptyBatteryStartsOnlyOnTheCharger)
{
    inNewProgram([&] {
        feed(54900, 5);
        EXPECT_FALSE(hasShutDown());
        feed(54900);
        EXPECT_TRUE(hasShutDown());
        EXPECT_THAT(readFile("/etc/batlow.timestamp"), MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\n"));

        setCharger(CHARGING_STATUS_CHARGING);
        feed(54900, 6);
        EXPECT_THAT(logText(), HasSubstr("[init -> normal]"));
    });
}

TEST_F(BatteryTest, ALowBatteryWarnsAtEverySecondReadingAndShutsDownAtTheTenth)
{
    inNewProgram([&] {
        feed(55200, 7);
        for (int reading = 1; reading < 10; ++reading) {
            feed(55200);
            EXPECT_EQ(hasWarned(), reading % 2 == 0) << reading;
        }
        EXPECT_FALSE(hasShutDown());
        feed(55200);
        EXPECT_TRUE(hasShutDown());
    });
}

TEST_F(BatteryTest, ARecoveryOrAChargerAvertsTheShutdown)
{
    inNewProgram([&] {
        feed(55290, 7);
        feed(55500, 10);
        feed(55000, 9);
        setCharger(CHARGING_STATUS_CHARGING);
        feed(55000, 10);
        EXPECT_FALSE(hasShutDown());
    });
}

TEST_F(BatteryTest, ANearlyFullBatteryIsChargedSlowlyUntilTheChargerIsPulled)
{
    inNewProgram([&] {
        setCharger(CHARGING_STATUS_CHARGING);
        feed(56400, 6 + 1 + 9);
        EXPECT_EQ(deviceJournal(), kFastCharge);
        feed(56400, 5);
        EXPECT_EQ(deviceJournal(), kFastCharge + kSlowCharge);
        host_writeRegister(&HostHardware::connections, 0);
        feed(56400);
        EXPECT_THAT(deviceJournal(), EndsWith(kSlowCharge + kFastCharge));
    });
}

TEST_F(BatteryTest, AChargerThatRecoversStartsTheAveragingAgain)
{
    inNewProgram([&] {
        setCharger(CHARGING_STATUS_NO_BATTERY);
        feed(54500, 6);
        EXPECT_EQ(feed(56000), -1);
        setCharger(CHARGING_STATUS_CHARGING);
        EXPECT_EQ(feed(56000), 56000);
    });
}

TEST_F(BatteryTest, ReadingsAreAskedForAsTheStateAndTheLevelDemand)
{
    inNewProgram([&] {
        EXPECT_EQ(secondsUntilRequest(), 1);
        EXPECT_EQ(secondsUntilRequest(), 2);
        BAT_requestLevel();
        EXPECT_EQ(audio.take(), "") << "not in the middle of a series";

        feed(55900, 6);
        EXPECT_EQ(secondsUntilRequest(), 1);
        setCharger(CHARGING_STATUS_CHARGING);
        EXPECT_EQ(secondsUntilRequest(), 601);
        EXPECT_EQ(secondsUntilRequest(), 121);
        BAT_requestLevel();
        EXPECT_NE(audio.take(), "");
    });
}

TEST_F(BatteryTest, LevelOneWarnsAtEveryTenthCheck)
{
    inNewProgram([&] {
        feed(55500, 6);
        for (int check = 1; check <= 20; ++check) {
            secondsUntilRequest();
            EXPECT_EQ(hasWarned(), check % 10 == 0) << check;
        }
    });
}

TEST_F(BatteryTest, ATimestampFileIsEmptiedWhenItGrowsLarge)
{
    writeFile("/etc/stamps", std::string(2047, 'x'));
    BAT_appendTimestamp("/etc/stamps");
    EXPECT_EQ(readFile("/etc/stamps").size(), 2067U);
    BAT_appendTimestamp("/etc/stamps");
    EXPECT_EQ(readFile("/etc/stamps").size(), 20U);
}

}  // namespace
