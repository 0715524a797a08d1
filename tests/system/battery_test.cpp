/*
 * Follows battery readings to the icon, the platform event and the shutdown. The first test sets
 * percentages through `phone.audio`, the second posts raw readings to the gui queue itself.
 */
#include "lib5183/event_manager.h"
#include "lib5183/gui_messages.h"
#include "tests/support/phone_icons.h"
#include "tests/support/phone_test.h"

namespace {

using BatteryTest = PhoneTest;

TEST_F(BatteryTest, TheIconFollowsTheChargeAndOtherProcessesHearOfIt)
{
    boot();
    phone.audio.setBatteryPercent(100);
    EXPECT_TRUE(showsIcon("icon_battery4.png"));
    // Drops the events of the 100 percent step, so the one found below must come from the fall to
    // 20.
    phone.events.events.clear();
    phone.audio.setBatteryPercent(20);
    EXPECT_TRUE(showsIcon("icon_battery1.png"));
    EXPECT_TRUE(receives(phone.events.events, &PlatformEvent::eventClass, EVMGR_CLASS_BATTERY));
}

TEST_F(BatteryTest, AFlatBatterySaysSoAndShutsTheTelephoneDown)
{
    boot();
    // The readings come one at a time, since a quick series would replace the warning before it could be seen.
    constexpr std::int32_t kFlat = 55'200, kStep = 100;
    constexpr int kReadingsToShutDown = 10;
    phone.audio.stop();
    // The first reading sent is 56,100; the tenth reaches `kFlat`, where the value stays however
    // long the warning takes.
    std::int32_t reading = 56'200;
    const auto report = [&] { fifoNameSend(GUI_QUEUE_PATH, GUI_MSG_BATTERY_READING, 1, &reading, 0); };
    ASSERT_TRUE(waitFor([&] {
        reading = std::max(reading - kStep, kFlat);
        report();
        settle();
        return isShown("Battery Low!");
    }));
    // The warning has been seen by now, so these may follow each other without settling.
    for (int count = 0; count < kReadingsToShutDown; ++count)
        report();
    EXPECT_TRUE(shows("shutting down!"));
    saveScreen("battery-shutdown");
    EXPECT_TRUE(receives(phone.init.commands, &InitCmd::event, INIT_EVENT_RESTART));
    EXPECT_TRUE(waitFor([&] { return phone.init.guiPid() == 0; }));
    EXPECT_TRUE(fileExists("/etc/batlow.timestamp"));
}

}  // namespace
