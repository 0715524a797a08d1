/*
 * These tests work the network, USB and WLAN settings pages as a user would, by keys and soft
 * keys, and compare the result with the stored configuration. A test first seeds the configuration
 * where it needs to, then opens and unlocks a page, types, and reads the screen, the saved copy
 * and the announced change events. Refused or cancelled input is checked against a snapshot, which
 * has to be taken after the seeding. Rows on the screen count profiles and servers from 1, while
 * the stored arrays count from 0, so "Profile 2" is entry 1.
 */
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/apps/glue/netd_client.h"
#include "gui/markup/draw/text.h"
#include "sim/factory_settings.h"
#include "tests/support/phone_text.h"
#include "tests/system/settings_test.h"

namespace {

class NetworkSettingsTest : public SettingsTest {
protected:
    // The lock is opened after the profile and before the page. While it is closed, pages refuse
    // to be changed, and going back to the idle screen closes it again, so each visit needs its
    // own unlocking.
    void openUnlocked(std::string_view profile, std::string_view page)
    {
        openSettings();
        openProfile(profile);
        toggleLock();
        pick(page);
    }

    // Takes the index in the stored array, so 1 means "Profile 2". It has to run before the page
    // is opened and before any snapshot, or the seed itself would count as a change.
    void makeStatic(int profile)
    {
        phone.config.edit([=](CfgSegment& config) {
            NetworkProfile& network = config.networkProfiles[profile];
            network.useStaticAddress = 1;
            network.address = SIM_address("10.0.0.5");
            network.subnetMask = SIM_address("255.255.255.0");
        });
    }

    // Waits until the message has come and gone and the phone is quiet, so that the keys that
    // follow reach the page and not the message.
    void expectRefusal(std::string_view message)
    {
        EXPECT_TRUE(shows(message));
        EXPECT_TRUE(stopsShowing("Error"));
        settle();
    }
};

TEST_F(NetworkSettingsTest, AStaticAddressIsSavedIntoItsOwnProfileOnly)
{
    openUnlocked("Profile 2", "Network Setup");
    pick("DHCP Enabled");
    // The star key types the dot. The last part is read as decimal in spite of its leading zero:
    // 010 is saved as 10, not as octal 8.
    enter("IP Address", "10*0*0*010");
    enter("Subnet Mask", "255*0*0*0");
    enter("Default Router", "10*9*0*1");
    // One press of a key gives its first letter, so 5, 2, 3, 2 spell "jada".
    enter("Domain Name", "5232");
    enter("DNS Server 2", "10*0*0*53");
    pick("HVR Enabled");
    pressSoftKey("Save");

    const NetworkProfile profile = saved().networkProfiles[1];
    EXPECT_EQ(profile.useStaticAddress, 1);
    EXPECT_EQ(profile.address, SIM_address("10.0.0.10"));
    EXPECT_EQ(profile.subnetMask, SIM_address("255.0.0.0"));
    EXPECT_EQ(profile.gateways[0], SIM_address("10.9.0.1"));
    EXPECT_EQ(profile.dnsServers[1], SIM_address("10.0.0.53"));
    EXPECT_STREQ(profile.domainName, "jada");
    EXPECT_EQ(saved().misc.hvrEnabled, 0);
    // Profile 2 is not the selected profile, hence the event for another profile. Saving the
    // selected one, "Office", announces CFG_EVENT_NETWORK_PROFILE instead.
    EXPECT_TRUE(announced(CFG_EVENT_OTHER_NETWORK_PROFILE));

    // The next profile must still show DHCP as on and none of the typed addresses, which would
    // reveal values carried over from the page before.
    pressSoftKey("Back");
    highlight("Profile 3");
    pressSoftKey("Change");
    pick("Network Setup");
    EXPECT_TRUE(isShown("YES"));
    EXPECT_FALSE(isShown("10.0.0."));
}

TEST_F(NetworkSettingsTest, WhatIsTypedOutlastsTheVolumePopUp)
{
    makeStatic(1);
    openUnlocked("Profile 2", "Network Setup");
    pick("IP Address");
    press("soft1 soft1 soft1");
    type("2*9");
    ASSERT_TRUE(shows("10.0.2.9"));
    press("volup");
    ASSERT_TRUE(shows("Level 4"));
    // The text is checked again only after the pop-up has gone, when the field has to be back with
    // the unsaved input intact.
    ASSERT_TRUE(stopsShowing("Level 4"));
    EXPECT_TRUE(shows("10.0.2.9"));
    pressSoftKey("Submit");
    EXPECT_TRUE(isHighlighted("IP Address"));
    pressSoftKey("Save");
    EXPECT_EQ(saved().networkProfiles[1].address, SIM_address("10.0.2.9"));
}

TEST_F(NetworkSettingsTest, BadAddressesGetTheirMessagesAndChangeNothing)
{
    makeStatic(1);
    const CfgSegment before = saved();
    openUnlocked("Profile 2", "Network Setup");
    // Without a third argument the keys are added to what the field holds. Here that gives
    // "10.0.0.5.7", an address of five parts.
    enter("IP Address", "*7");
    expectRefusal("Invalid Input Value");
    EXPECT_TRUE(isHighlighted("IP Address") && isShown("10.0.0.5"));
    enter("IP Address", "192*0*2*99", 8);
    expectRefusal("Duplicate IP Address");
    enter("TFTP Server 1", "10*6*6*6");
    expectRefusal("TFTP Not in CTL");
    if (!kSecondBuild) {
        enter("Default Router", "0*0*0*0");
        expectRefusal("Invalid Input Value");
    }
    enter("Default Router", "10*0*1*1");
    pressSoftKey("Save");
    saveScreen("settings-refusal");
    expectRefusal("Router Not On Subnet");
    EXPECT_TRUE(isUnchangedSince(before));
}

TEST_F(NetworkSettingsTest, UnderDhcpOnlyTheAlternateTftpServersAreTyped)
{
    const CfgSegment before = saved();
    openUnlocked("Office", "Network Setup");
    saveScreen("settings-network-dhcp");
    pick("IP Address");
    EXPECT_TRUE(shows("That key is not active here"));
    // The changed check mark is only pending, so Cancel must drop it. The page is then opened anew
    // for the part that saves.
    pick("Alternate TFTP");
    pressSoftKey("Cancel");
    EXPECT_TRUE(isUnchangedSince(before));

    pick("Network Setup");
    pick("Alternate TFTP");
    phone.security.answerMs = 300;  // whether the server is trusted is known only later
    enter("TFTP Server 2", "192*0*2*20");
    EXPECT_TRUE(isHighlighted("TFTP Server 2"));
    pressSoftKey("Save");
    const NetworkProfile profile = saved().networkProfiles[0];
    EXPECT_EQ(profile.useStaticTftp, 1);
    EXPECT_EQ(profile.tftpServers[1], SIM_address("192.0.2.20"));
    // The two values are joined by OR, so the result is zero only if both are.
    EXPECT_EQ(profile.address | profile.dnsServers[0], 0U) << "what DHCP gave is not stored";
    EXPECT_TRUE(announced(CFG_EVENT_NETWORK_PROFILE));
}

TEST_F(NetworkSettingsTest, TheDhcpAddressIsReleasedAndTakenAgain)
{
    openUnlocked("Office", "Network Setup");
    pick("DHCP Address");
    pressSoftKey("Save");
    EXPECT_TRUE(receives(phone.network.commands, std::identity(), int(NetdCommandCode::ClearDhcpInfo)));
    EXPECT_TRUE(receives(phone.calls.events, &CallEvent::code, SK_CODE_DHCPRELEASE));

    // After the release the same row works the other way: picking it again asks for an address,
    // and saving that restarts the phone.
    pick("Network Setup");
    EXPECT_FALSE(isShown("192.0.2.42"));
    pick("DHCP Address");
    pressSoftKey("Save");
    EXPECT_TRUE(receives(phone.network.commands, std::identity(), int(NetdCommandCode::DhcpSet)));
    EXPECT_TRUE(restartsFor(INIT_EVENT_RESTART));
}

TEST_F(NetworkSettingsTest, ErasingTakesTheServersOnlyWithTheSelectedProfile)
{
    makeStatic(1);
    openUnlocked("Profile 2", "Network Setup");
    pick("Erase Configuration");
    pressSoftKey("Save");
    EXPECT_EQ(saved().networkProfiles[1].address, 0U);
    // The server names are shared by all profiles, so erasing a profile that is not selected must
    // leave them alone.
    EXPECT_STREQ(saved().tmlx.serverNames[0], "calls1.example");

    pressSoftKey("Back");
    highlight("Office");
    pressSoftKey("Change");
    pick("Network Setup");
    pick("Erase Configuration");
    pressSoftKey("Save");
    // "Office" is the selected profile, and erasing it also takes the shared servers, service
    // address and port.
    EXPECT_STREQ(saved().tmlx.serverNames[0], "");
    EXPECT_STREQ(saved().urls.services, "");
    EXPECT_EQ(saved().security.drqsPort, 0);
}

TEST_F(NetworkSettingsTest, LockedAndBlockedProfilesRefuse)
{
    // Only "Office" is blocked. The block is separate from the settings lock: it still refuses
    // after that lock has been opened, and the list of security modes never appears.
    phone.config.edit([](CfgSegment& config) { config.ui.profileLocked[0] = 1; });
    const CfgSegment before = saved();
    openSettings({"Network Profiles", "Profile 2"});
    EXPECT_TRUE(shows("Settings Locked!"));
    toggleLock();
    EXPECT_TRUE(shows("Settings Unlocked!"));
    highlight("Office");
    pressSoftKey("Change");
    pick("WLAN Setup");
    pick("Security Mode");
    EXPECT_TRUE(shows("Profile Blocked!"));
    EXPECT_FALSE(isShown("EAP-FAST"));

    press("onhook");
    ASSERT_TRUE(showsIdleScreen());
    openSettings({"USB", "IP Address"});
    EXPECT_TRUE(shows("Settings Locked!")) << "leaving locks again";
    EXPECT_TRUE(isUnchangedSince(before));
}

TEST_F(NetworkSettingsTest, UsbAddressing)
{
    const CfgSegment before = saved();
    openSettings({"USB"});
    toggleLock();
    // The choice itself is cancelled, so the Save that follows has nothing to store.
    choose("DHCP", "Disable", "Cancel");
    pressSoftKey("Save");
    EXPECT_TRUE(isUnchangedSince(before));

    pick("USB");
    choose("DHCP", "Disable");
    enter("Subnet Mask", "*");
    expectRefusal("Invalid Input Value");
    enter("IP Address", "77", 1);
    enter("Subnet Mask", "128", 1);
    pressSoftKey("Save");
    EXPECT_EQ(saved().usb.useStaticAddress, 1);
    EXPECT_EQ(saved().usb.address, SIM_address("198.51.100.77"));
    EXPECT_EQ(saved().usb.subnetMask, SIM_address("255.255.255.128"));
    EXPECT_TRUE(announced(CFG_EVENT_USB));
}

class WlanSettingsTest : public NetworkSettingsTest {
protected:
    // Reads the configuration afresh at each call and returns a copy, so it shows the state at
    // that moment and has to be called after the change under test.
    WlanProfile second() { return saved().wlanProfiles[1]; }
};

TEST_F(WlanSettingsTest, AProfileIsNamedGivenAnSsidAndEnabled)
{
    // A length of 0 leaves the profile without an SSID, and such a profile cannot be enabled.
    phone.config.edit([](CfgSegment& config) { config.wlanProfiles[1].ssidLength = 0; });
    openSettings({"Network Profiles"});
    toggleLock();
    pick("Profile 2");
    EXPECT_TRUE(shows("Can Not Enable"));
    pressSoftKey("Change");
    // The 9 erases all of "Profile 2", then 6, 2, 3, 7 spell "madp", the name by which the row is
    // picked below.
    enter("Profile Name", "6237", 9);
    pick("WLAN Setup");
    enter("SSID", "8274");
    pressSoftKey("Back");
    pressSoftKey("Back");
    pick("madp");
    EXPECT_EQ(fieldView(second().ssid), "tapg");
    EXPECT_EQ(second().ssidLength, 4);

    // Saving an option does not commit the check mark.
    pressSoftKey("Change");
    pick("WLAN Setup");
    choose("802.11 Mode", "802.11a");
    EXPECT_EQ(second().radioMode, WLAN_RADIO_A);
    EXPECT_EQ(second().enabled, 0);
    // Erasing all four letters of "tapg" leaves an empty field, which is refused. After Cancel the
    // stored length must still be 4.
    enter("SSID", "", 4);
    EXPECT_TRUE(shows("Empty SSID Not"));
    pressSoftKey("Cancel");
    pressSoftKey("Back");
    pressSoftKey("Back");
    // Only this Save, on the list of profiles, commits the check mark set by picking the row.
    pressSoftKey("Save");
    EXPECT_EQ(second().enabled, 1);
    EXPECT_EQ(second().ssidLength, 4);
    EXPECT_TRUE(receives(phone.config.changes, &CfgChange::profile, 1));
}

TEST_F(WlanSettingsTest, ALongProfileNameKeepsToOneLineOfTheList)
{
    phone.config.edit(
        [](CfgSegment& config) { copyText(config.wlanProfiles[0].name, "Harbour Office North Wing 2nd "); });
    openSettings({"Network Profiles"});
    ASSERT_TRUE(shows("Profile 2"));
    const std::vector<ShownText> first = findText(SIM_readScreen(), "Harbour Office");
    const std::vector<ShownText> second = findText(SIM_readScreen(), "Profile 2");
    ASSERT_EQ(first.size(), 1U);
    ASSERT_EQ(second.size(), 1U);
    // If the long name wrapped, the next profile would stand lower than one line. The missing
    // "2nd" shows that the end was cut off instead.
    EXPECT_EQ(second[0].y - first[0].y, kTextLineHeight);
    EXPECT_FALSE(isShown("2nd"));
}

TEST_F(WlanSettingsTest, AnSsidWithMarkupCharactersShowsAndIsSavedAsItIs)
{
    // The name already contains something that looks like an escaped ampersand. Decoding it once
    // too often would turn "&amp;" into "&", both on the screen and in what is saved.
    const std::string ssid = "A&amp;<card\"__x;";
    phone.config.edit([&](CfgSegment& config) {
        config.wlanProfiles[1].ssidLength = static_cast<int>(copyText(config.wlanProfiles[1].ssid, ssid));
    });
    openUnlocked("Profile 2", "WLAN Setup");
    EXPECT_TRUE(shows(ssid));
    // Adding one letter sends the whole name through the edit field and back, so damage there
    // would show in the saved bytes.
    enter("SSID", "2");
    EXPECT_EQ(fieldView(second().ssid), ssid + "a");
}

TEST_F(WlanSettingsTest, AnSsidWhoseBytesSpellAnInlineCodeShowsThemAsCharacters)
{
    // The literal is split because a hex escape takes in every hex digit that follows, so the "e"
    // of "end" would become part of the last one.
    const std::string ssid = "Net\x80\x81\x80\x80"
                             "end";
    phone.config.edit([&](CfgSegment& config) {
        config.wlanProfiles[1].ssidLength = static_cast<int>(copyText(config.wlanProfiles[1].ssid, ssid));
    });
    openUnlocked("Profile 2", "WLAN Setup");
    // The first build reads the SSID in the code page, the second as UTF-8, in which these bytes begin no character.
    const std::string shown = kSecondBuild ? "\uFFFD\uFFFD\uFFFD\uFFFD" : "\u0080\u0081\u0080\u0080";
    EXPECT_TRUE(shows("Net" + shown + "end"));
}

TEST_F(WlanSettingsTest, EachOptionIsSaved)
{
    openUnlocked("Profile 2", "WLAN Setup");
    const CfgSegment before = saved();
    choose("Single Access Point", "Enable", "Cancel");
    choose("Call Power Save Mode", "U-APSD");
    // The first choice was cancelled and the second picks the value already stored, so neither may
    // alter the configuration.
    EXPECT_TRUE(isUnchangedSince(before));
    choose("Single Access Point", "Enable");
    choose("Call Power Save Mode", "None");
    EXPECT_EQ(second().singleAccessPoint, 1);
    EXPECT_EQ(second().voicePowerSave, WLAN_POWER_SAVE_NONE);
    // Rows are picked by number from 1 while the stored modes count from 0, so a mode of value 3
    // is chosen with key 4.
    for (int mode = WLAN_SECURITY_AUTO_AKM; mode >= WLAN_SECURITY_OPEN; --mode) {
        pick("Security Mode");
        type(std::to_string(mode + 1));
        pressSoftKey("Save");
        EXPECT_EQ(second().securityMode, mode);
    }
    EXPECT_TRUE(announced(CFG_EVENT_WLAN_PROFILE));
}

TEST_F(WlanSettingsTest, WepKeys)
{
    openUnlocked("Profile 2", "WLAN Setup");
    choose("Security Mode", "Shared+WEP");
    choose("WEP Key 2", "40 Bits");
    // A key of 40 bits takes ten hex digits, and four are too few.
    submit("0145");
    expectRefusal("Invalid key string");
    pressSoftKey("Save");
    // In hex style the first press of 2 gives A and of 3 gives D, while the other keys here give
    // their digits, hence "01AD456789".
    type("0123456789");
    saveScreen("settings-wep-key");
    submit("");
    EXPECT_STREQ(second().wepKeys[1].material, "01AD456789");
    EXPECT_TRUE(isHighlighted("WEP Key 2"));
    pressSoftKey("Primary");
    EXPECT_EQ(second().transmitKey, 1);
    saveScreen("settings-wep-keys");

    choose("Key Style", "ASCII");
    choose("WEP Key 4", "128 Bits");
    // In ASCII style the 128-bit key has thirteen characters, one for each of these key presses.
    submit("2345678923456");
    EXPECT_EQ(second().wepKeys[3].bits, WLAN_WEP_128_BITS);
    EXPECT_STREQ(second().wepKeys[3].material, "adgjmptwadgjm");
    pressSoftKey("Back");
    EXPECT_TRUE(isHighlighted("WLAN Setup"));
}

TEST_F(WlanSettingsTest, CredentialsAndPassPhrase)
{
    openUnlocked("Profile 2", "WLAN Setup");
    choose("Security Mode", "Auto (AKM)");
    enter("User Name", "232");
    enter("Password", "789");
    // Seven letters, "adgjmpt", are one short of the minimum of eight. The field keeps them after
    // the message, so submitting a single 9 adds the "w" that completes the phrase.
    enter("Pre-shared Key", "2345678");
    EXPECT_TRUE(shows("Minimum length required"));
    submit("9");
    EXPECT_STREQ(second().userName, "ada");
    EXPECT_STREQ(second().password, "ptw");
    EXPECT_STREQ(second().passPhrase, "adgjmptw");
    EXPECT_FALSE(isShown("adgjmptw"));

    // Nothing is erased here, yet the stored phrase becomes empty, so the field opens blank and
    // not with the old phrase.
    enter("Pre-shared Key", "");
    EXPECT_STREQ(second().passPhrase, "");
    choose("Key Style", "HEX");
    EXPECT_EQ(second().keyStyle, WLAN_KEY_STYLE_PSK_HEX);
}

TEST_F(WlanSettingsTest, TheLogDoesNotTellWhichKeysTypedAPassword)
{
    struct TypedKey {
        std::string_view name;
        std::string_view keyLine;     // of the key handler
        std::string_view readerLine;  // of the keypad reader, which names the raw key's bit
    };
    // The reader logs a bit mask in which digit n is bit n - 1: key 7 is 1 << 6, or 0x40.
    constexpr TypedKey kKeys[] = {
        {"7", "KEY 7 ", "key 0x40 "}, {"8", "KEY 8 ", "key 0x80 "}, {"9", "KEY 9 ", "key 0x100 "}};
    openUnlocked("Profile 2", "WLAN Setup");
    choose("Security Mode", "Auto (AKM)");
    pick("Password");
    // Measured once the password field is open, so that the keys that led there, which are logged
    // by name, stay out of the comparison.
    const std::size_t before = logText().size();
    for (const TypedKey& key : kKeys)
        press(key.name);
    const std::string typing = logText().substr(before);
    for (const TypedKey& key : kKeys) {
        EXPECT_THAT(typing, testing::Not(testing::HasSubstr(key.keyLine))) << key.name;
        EXPECT_THAT(typing, testing::Not(testing::HasSubstr(key.readerLine))) << key.name;
    }
    EXPECT_THAT(typing, testing::HasSubstr("KEY DOWN \n")) << "the keys are still logged, only not which";

    pressSoftKey("Submit");
    EXPECT_STREQ(second().password, "ptw");
    const std::size_t after = logText().size();
    press("7");
    // The search starts at the size taken after the submission, so an older line for the same key
    // cannot satisfy it.
    EXPECT_TRUE(waitFor([&] { return logText().find("KEY 7 DOWN \n", after) != std::string::npos; }))
        << "outside the password the keys are named again";
}

}  // namespace
