/*
 * Builds the configuration of a new telephone, fits its URLs to the simulator's web server and
 * writes the files beside it. SIM_factorySettings joins the sections that the helpers build, each
 * from a zeroed record, so a field that is not named is zero. SIM_pointUrlsAt and
 * SIM_forgetOwnUrls are a pair over the table kOwnUrls: the first fills empty URLs for a run, the
 * second empties them again for storage, and both need the same base URL.
 */
#include "sim/factory_settings.h"

#include "base/format.h"
#include "base/text.h"
#include "lib5183/config_files.h"
#include "lib5183/status_messages.h"
#include "sim/root.h"

#include <arpa/inet.h>
#include <array>
#include <span>
#include <syslog.h>

namespace {

// Only the first profile is enabled and has a name of its own; index 1 becomes "Profile 2", since
// the names count from one.
WlanProfile wlanProfile(int index)
{
    WlanProfile profile = {};
    copyText(profile.name, index == 0 ? "Office" : formatText("Profile %d", index + 1));
    profile.enabled = index == 0;
    profile.radioMode = WLAN_RADIO_AUTO_RSSI;
    // The SSID's length is a field of its own, so it is set together with the text.
    profile.ssidLength = static_cast<std::int32_t>(copyText(profile.ssid, index == 0 ? "harbour-voice" : "guest"));
    profile.minPhyRate = 12'000'000;
    profile.surplusBandwidth = 1.3F;
    for (WepKey& key : profile.wepKeys)
        key.bits = WLAN_WEP_40_BITS;
    return profile;
}

GlobalModeSettings globalMode()
{
    GlobalModeSettings mode = {};
    mode.speakerVolume = mode.handsetVolume = mode.headsetVolume = mode.ringVolume = 3;
    mode.dockSpeakerVolume = mode.dockRingVolume = 5;
    mode.brightness = 12;
    mode.screenSaverTimeout = CFG_MAX_TIMEOUT_SECONDS;
    mode.keypadTone = KEYPAD_TONE_NORMAL;
    // This is the file name that writeRingList makes for Chime, so the chosen ring is one that the
    // ring list offers.
    copyText(mode.ringNames[0], "chime.raw");
    return mode;
}

SyslogSettings syslogSettings()
{
    SyslogSettings settings = {};
    settings.fileSize = 50;
    settings.fileCount = 2;
    // LOG_DEBUG is the least severe syslog level, and each module gets it.
    std::ranges::fill(settings.moduleLevels, LOG_DEBUG);
    copyText(settings.filePath, "/var/log/messages");
    return settings;
}

TMLXSettings callSettings()
{
    TMLXSettings settings = {};
    copyText(settings.serverNames[0], "calls1.example");
    copyText(settings.serverNames[1], "calls2.example");
    // Names and addresses are paired by index, so a server added or moved has to change in both
    // arrays.
    settings.serverAddresses[0] = SIM_address("192.0.2.10");
    settings.serverAddresses[1] = SIM_address("192.0.2.11");
    settings.dscpCallControl = settings.dscpConfiguration = 96;
    return settings;
}

UISettings uiSettings()
{
    UISettings settings = {};
    settings.backlightOn = 1;
    settings.settingsAccess = SETTINGS_ACCESS_FULL;
    copyText(settings.userLocaleName, "English");
    copyText(settings.languageCode, "en");
    copyText(settings.userLocaleVersion, "1.0");
    copyText(settings.userLocaleCharset, "iso-8859-1");
    copyText(settings.networkLocaleName, "Europe");
    copyText(settings.networkLocaleVersion, "1.0");
    copyText(settings.specialNumbers, "112,911,000");
    return settings;
}

void addManufacturingData(CfgSegment& segment)
{
    copyText(segment.mfgInfo.productId, "KXP-5183");
    copyText(segment.mfgInfo.versionId, "V01");
    copyText(segment.mfgInfo.serialNumber, "SIM00001234");
    copyText(segment.mfgInfo.usbDeviceAddress, "02:51:83:0A:1B:2D");
    segment.mfgInfo.hardware = 0x11;
    // Filled by position, so the values must keep the order of the structure's members; an empty
    // pair of braces leaves its member zero.
    segment.mfgVar = {MFG_MAC_ADDRESS | MFG_USB_VENDOR_ID | MFG_USB_PRODUCT_ID | MFG_WLAN_REGULATORY,
                      {0x02, 0x51, 0x83, 0x0A, 0x1B, 0x2C},
                      {},
                      0xF055,
                      0x5183,
                      0x30,
                      {},
                      {}};
}

// Only the address differs between interfaces; the mask, router and servers are the same for each.
void writeLease(const char* interface, const char* address)
{
    NetworkSettings lease = {};
    lease.address = SIM_address(address);
    lease.subnetMask = SIM_address("255.255.255.0");
    lease.router = lease.dhcpServer = SIM_address("192.0.2.1");
    lease.dnsServers[0] = SIM_address("192.0.2.53");
    lease.dhcpTftpServers[0] = SIM_address("192.0.2.10");
    copyText(lease.domainName, "voice.example");
    writeNetworkConfig(&lease, interface);
}

// Only the first letter is lowered to make the file name: "Chime" is listed with chime.raw. A name
// must not be empty, as the text after its first letter is used, and it goes into the XML
// unescaped, so it must hold no markup characters.
void writeRingList(const char* path, std::initializer_list<const char*> names)
{
    std::string list = "<RingList>\n";
    for (const char* name : names)
        list += formatText("<Ring><DisplayName>%s</DisplayName><FileName>%c%s.raw</FileName></Ring>\n", name,
                           asciiLower(name[0]), name + 1);
    writeFile(path, list + "</RingList>\n");
}

/// A URL that the simulator's web server answers, and where it stands in the settings.
struct OwnUrl {
    // Gives a view of the array inside the settings, not a copy, so what is written through it
    // changes the settings, and its size is that of the field.
    std::span<char> (*field)(URLSettings&);
    const char* path;
};

// An entry here is both filled in for a run and left out of the stored file. The idle URL has
// none, so an empty one stays empty.
constexpr std::array<OwnUrl, 3> kOwnUrls = {{
    {[](URLSettings& urls) { return std::span<char>(urls.services); }, "/pages/services.xml"},
    {[](URLSettings& urls) { return std::span<char>(urls.directories); }, "/pages/directories.xml"},
    {[](URLSettings& urls) { return std::span<char>(urls.authentication); }, "/authenticate"},
}};

// No choice leaves the field alone, whereas an empty choice clears it.
void takeChoice(std::span<char> field, const std::optional<std::string>& choice)
{
    if (choice)
        fillField(field, *choice);
}

}  // namespace

std::uint32_t SIM_address(const char* dotted)
{
    return inet_addr(dotted);
}

CfgSegment SIM_factorySettings()
{
    CfgSegment segment = {};
    for (int i = 0; i < CFG_PROFILE_COUNT; ++i) {
        segment.wlanProfiles[i] = wlanProfile(i);
        segment.networkProfiles[i].modifiable = 1;
    }
    segment.misc.hvrEnabled = segment.misc.messageWaitingIndicator = 1;
    // The same address as in the USB lease that SIM_writeSystemFiles writes; the two should change
    // together.
    segment.usb.address = SIM_address("198.51.100.2");
    segment.usb.subnetMask = SIM_address("255.255.255.0");
    segment.globalMode = globalMode();
    segment.syslog = syslogSettings();
    segment.tmlx = callSettings();
    segment.ui = uiSettings();
    segment.security.deviceMode = DEVICE_SECURITY_NON_SECURE;
    segment.security.drqsAuthMode = CFG_DRQS_AUTH_BY_STRING;
    segment.security.drqsPort = 4804;
    copyText(segment.security.drqsNodeName, "enrol.example");
    // ConfigManager takes the status from here at each start, whatever its file holds.
    copyText(segment.status.accessPointName, "ap-lobby");
    addManufacturingData(segment);
    return segment;
}

void SIM_pointUrlsAt(URLSettings& urls, const std::string& baseUrl, const SimUrlChoices& choices)
{
    // The choices come before the loop below, so that a services or directories URL cleared by an
    // empty choice is filled with the simulator's own page.
    takeChoice(urls.services, choices.services);
    takeChoice(urls.directories, choices.directories);
    takeChoice(urls.idle, choices.idle);
    // A chosen time wins, even zero. Without one, the default steps in only if this run chose an
    // idle URL and no positive time is held: 0 becomes 30, but 60 stays 60.
    if (choices.idleTimeout)
        urls.idleTimeout = *choices.idleTimeout;
    else if (choices.idle && !choices.idle->empty() && urls.idleTimeout <= 0)
        urls.idleTimeout = kSimIdleTimeout;
    for (const OwnUrl& own : kOwnUrls) {
        // Only an empty field is filled, so a URL that was chosen or stored is kept.
        if (std::span<char> field = own.field(urls); field[0] == '\0')
            fillField(field, baseUrl + own.path);
    }
}

void SIM_forgetOwnUrls(URLSettings& urls, const std::string& baseUrl)
{
    for (const OwnUrl& own : kOwnUrls) {
        // The whole URL must match, so one that leads to another server, or to another page of
        // this one, stays.
        if (std::span<char> field = own.field(urls); fieldView(field) == baseUrl + own.path)
            fillField(field, "");
    }
}

void SIM_writeSystemFiles()
{
    writeLease(CFG_WLAN_INTERFACE, "192.0.2.42");
    writeLease(CFG_USB_INTERFACE, "198.51.100.2");
    writeRingList("/var/tmp/Ringlist.xml", {"Chime", "Harbour", "Marimba", "Pulse", "Sunrise"});
    writeRingList("/var/tmp/DistinctiveRingList.xml", {"Beacon", "Cascade"});
    writeFile(CFG_LOAD_HISTORY_PATH, "[KXP5183-1.0.0]\nSimulated load\n");
    // Zeros pad the file up to the offset of the version. Those after the text let a reader take
    // CFG_BOOT_VERSION_SIZE bytes from there without meeting the end of the file, and they
    // terminate the text.
    writeFile(CFG_BOOT_BLOCK_PATH,
              std::string(CFG_BOOT_VERSION_OFFSET, '\0') + "BL-SIM-1.0" + std::string(CFG_BOOT_VERSION_SIZE, '\0'));
    GUI_AddStatusMessage(0, "Address obtained by DHCP");
    GUI_AddStatusMessage(0, "Configuration loaded");
}
