#include "lib5183/event_manager.h"
#include "tests/support/phone_icons.h"
#include "tests/support/phone_test.h"

namespace {

using BatteryTest = PhoneTest;

TEST_F(BatteryTest, TheIconFollowsTheChargeAndOtherProcessesHearOfIt)
{
    boot();
    phone.audio.setBatteryPercent(100);
    EXPECT_TRUE(showsIcon("icon_battery4.png"));
    phone.events.events.clear();
    phone.audio.setBatteryPercent(20);
    EXPECT_TRUE(showsIcon("icon_battery1.png"));
    EXPECT_TRUE(receives(phone.events.events, &PlatformEvent::eventClass, EVMGR_CLASS_BATTERY));
}

TEST_F(BatteryTest, AFlatBatterySaysSoAndShutsTheTelephoneDown)
{
    boot();
    phone.audio.setBatteryPercent(0);
    EXPECT_TRUE(shows("Battery Low!"));
    EXPECT_TRUE(shows("shutting down!"));
    saveScreen("battery-shutdown");
    EXPECT_TRUE(receives(phone.init.commands, &InitCmd::event, INIT_EVENT_RESTART));
    EXPECT_TRUE(waitFor([&] { return phone.init.guiPid() == 0; }));
    EXPECT_TRUE(fileExists("/etc/batlow.timestamp"));
}

}  // namespace
