/*
 * Plugs accessories into and out of a booted phone and checks what follows: the announcement, the
 * icon in the status line and the audio path. Each test changes the hardware side through `phone`,
 * then waits for the screen before reading state that is checked just once, such as the device
 * journal.
 */
#include "base/build_variant.h"
#include "lib5183/audio.h"
#include "lib5183/device_control.h"
#include "tests/support/phone_icons.h"
#include "tests/support/phone_test.h"

namespace {

using AccessoriesTest = PhoneTest;

// The name begins the announcement and also becomes the test's name suffix, so it must be unique
// and hold only letters, digits or underscores.
struct Announcement {
    Accessory accessory;
    const char* name;
};

class AnnouncementTest : public PhoneTest, public testing::WithParamInterface<Announcement> {};

TEST_P(AnnouncementTest, PluggingInAndOutIsAnnounced)
{
    const std::string name = GetParam().name;
    boot();
    phone.connect(GetParam().accessory, true);
    EXPECT_TRUE(shows(name + " connected!"));
    saveScreen("accessory-" + name);
    phone.connect(GetParam().accessory, false);
    EXPECT_TRUE(shows(name + " disconnected!"));
}

INSTANTIATE_TEST_SUITE_P(All, AnnouncementTest,
                         testing::Values(Announcement{Accessory::Headset, "Headset"},
                                         Announcement{Accessory::Dock, "Docking"}, Announcement{Accessory::Usb, "USB"},
                                         Announcement{Accessory::Charger, "AC"}),
                         [](const auto& test) { return test.param.name; });

TEST_F(AccessoriesTest, TheHeadsetComesBeforeTheDockAndTheDockBeforeTheHandset)
{
    boot();
    // Each step builds on the one before. The headset is plugged in while the dock stays
    // connected, so pulling it out must lead back to the dock speaker and not to the handset.
    const std::tuple<Accessory, bool, int, const char*> steps[] = {
        {Accessory::Dock, true, AUD_PATH_DOCK_SPEAKER, "icon_docked.png"},
        {Accessory::Headset, true, AUD_PATH_HEADSET, "icon_headset.png"},
        {Accessory::Headset, false, AUD_PATH_DOCK_SPEAKER, "icon_docked.png"},
    };
    for (const auto& [accessory, connected, path, icon] : steps) {
        phone.connect(accessory, connected);
        EXPECT_TRUE(showsIcon(icon));
        // The path is polled separately, so it need not switch at the same moment as the icon.
        EXPECT_TRUE(waitFor([wanted = path] { return AUD_getAudioPath() == wanted; })) << icon;
    }
    phone.connect(Accessory::Dock, false);
    EXPECT_TRUE(stopsShowingIcon("icon_docked.png"));
    EXPECT_TRUE(waitFor([] { return AUD_getAudioPath() == AUD_PATH_HANDSET; }));
}

TEST_F(AccessoriesTest, OnlyThePrimaryBuildStopsTheVibratorInTheDock)
{
    boot();
    phone.connect(Accessory::Dock, true);
    ASSERT_TRUE(shows("Docking connected!"));
    // The two sides must agree: with `kSecondBuild` false the line has to be in the journal, with
    // it true the line has to be absent.
    EXPECT_EQ(deviceJournal().find("/dev/TPS 21 0\n") != std::string::npos, !kSecondBuild);
}

TEST_F(AccessoriesTest, AHeadsetThatWasAlwaysThereIsUsedWithoutAWord)
{
    // Connecting before `boot()` makes the headset part of the starting state, not a change to
    // announce.
    phone.connect(Accessory::Headset, true);
    boot();
    EXPECT_TRUE(showsIcon("icon_headset.png"));
    EXPECT_EQ(AUD_getAudioPath(), AUD_PATH_HEADSET);
    EXPECT_FALSE(isShown("Headset connected!"));
}

TEST_F(AccessoriesTest, TheBatteryIconFollowsTheCharger)
{
    // Set before boot so that charging begins from a low level: 10 percent must give the lowest
    // icon, `charging_0.png`.
    phone.audio.setBatteryPercent(10);
    boot();
    phone.connect(Accessory::Charger, true);
    EXPECT_TRUE(showsIcon("charging_0.png", 5));

    phone.accessories.setChargingStatus(CHARGING_STATUS_FULL);
    EXPECT_TRUE(showsIcon("icon_acplug_fullbat.png"));
    EXPECT_TRUE(waitFor([] { return fileExists("/etc/batfull.timestamp"); }));

    phone.accessories.setChargingStatus(CHARGING_STATUS_NO_BATTERY);
    EXPECT_TRUE(showsIcon("icon_acplug_nobat.png"));
    phone.connect(Accessory::Charger, false);
    EXPECT_TRUE(stopsShowingIcon("icon_acplug_nobat.png"));
}

}  // namespace
