#include "lib5183/device_control.h"

#include "base/build_variant.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"

namespace {

using DeviceControlTest = RootTest;

TEST_F(DeviceControlTest, ConnectionsAreReadFromTheStatusWord)
{
    using States = std::array<int, 3>;  // charger, USB, dock
    const std::pair<int, States> cases[] = {
        {0x0, {0, 2, 1}},
        {0x8, {0, 2, 1}},
        {0x11, {1, 2, 1}},
        {0x9, {kSecondBuild ? 0 : 1, 3, 1}},
        {0x5, {kSecondBuild ? 0 : 1, 2, 0}},
        {0xD, kSecondBuild ? States{0, 2, 1} : States{1, 3, 0}},
    };
    for (const auto& [word, states] : cases) {
        host_writeRegister(&HostHardware::connections, word);
        EXPECT_EQ((States{getGPIOStat(0), getGPIOStat(1), getGPIOStat(2)}), states) << word;
        EXPECT_EQ(IsBatteryChargerConeccted(), word & 1);
    }
    EXPECT_EQ(logText().find("**** usb stat: 9 ***") == std::string::npos, kSecondBuild);
}

TEST_F(DeviceControlTest, ControlsReachTheirDevices)
{
    dm_led_ctrl(0x2000061, 1, 500, 0);
    dm_led_ctrl(0x2000060, 1, 500, 250);
    dm_led_ctrl(7, 0, 500, 250);
    devicePowerCtrl(21, 1);
    devicePowerCtrl(30, 4);
    setWlanPowerMode(2);
    lcmPowerCtrl(0x400036, 0);
    lcmPowerCtrl(0x100000B1, 1);
    lcmPowerCtrl(0x100000B3, 96);
    EXPECT_EQ(deviceJournal(), "/dev/TPS 22 1 3 0 0\n/dev/TPS 22 0 1 500 250\n/dev/TPS 22 0 2 0 0\n/dev/TPS 21 1\n"
                               "/dev/TPS 30 4\n/dev/TPS 41 2\n/dev/fb0 864\n/dev/fb0 1841\n/dev/fb0 1824 96\n");
}

TEST_F(DeviceControlTest, UnknownCommandsTouchNothing)
{
    EXPECT_EQ(dm_led_ctrl(0x2000060, 2, 1, 1), 0);
    EXPECT_EQ(devicePowerCtrl(22, 1), -10);
    EXPECT_EQ(lcmPowerCtrl(0x400036, 2), -10);
    EXPECT_EQ(lcmPowerCtrl(1, 1), -10);
    EXPECT_EQ(putEnvVariable(1), -11);
    EXPECT_EQ(getEnvVariable(1), -11);
    EXPECT_EQ(tps_ioctl(99, nullptr), -8);
    EXPECT_EQ(deviceJournal(), "");
}

TEST_F(DeviceControlTest, TheBootFlagIsReadBack)
{
    for (const int value : {0x10000090, 0x10000091}) {
        EXPECT_EQ(putEnvVariable(value), 0);
        EXPECT_EQ(host_readRegister(&HostHardware::bootFlag), 0x10000091 - value);
        EXPECT_EQ(getEnvVariable(0x1000009A), value);
    }
}

TEST_F(DeviceControlTest, AMissingDeviceGivesTheStatedAnswers)
{
    host_writeRegister(&HostHardware::connections, 1);
    host_writeRegister(&HostHardware::charging, 7);
    EXPECT_EQ(getChargingStatus(), 7);
    plat_unlink("/dev/TPS");
    EXPECT_EQ(vibratorCtrl(1, 2, 3), -7);
    EXPECT_EQ(IsBatteryChargerConeccted(), 0);
    EXPECT_EQ(getChargingStatus(), 0);
    EXPECT_EQ(getGPIOStat(2), -1);
    EXPECT_EQ(getEnvVariable(0x1000009A), -11);
}

TEST_F(DeviceControlTest, HeadsetAndBatteryLiveInTheSharedBlock)
{
    EXPECT_EQ(getBatteryLevel(), -1);
    EXPECT_EQ(getGPIOStat(3), -1);
    ASSERT_EQ(initGEvmgrVarStruct(), 1);
    EXPECT_EQ(setBatteryLevel(4), 0);
    EXPECT_EQ(setGPIOStat(3, 1), 0);
    EXPECT_EQ(setGPIOStat(4, 9), -1);
    EXPECT_EQ(getBatteryLevel(), 4);
    EXPECT_EQ(getGPIOStat(3), 1);
    EXPECT_EQ(rmGEvmgrVarStruct(), 1);
    EXPECT_EQ(setBatteryLevel(4), -1);
}

}  // namespace
