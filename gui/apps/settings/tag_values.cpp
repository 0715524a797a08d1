#include "gui/apps/settings/tag_values.h"

#include "base/format.h"
#include "base/text.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/wlan_profiles.h"
#include "gui/locale/phrase_text.h"
#include "lib5183/addresses.h"
#include "lib5183/config_files.h"
#include "lib5183/utilities.h"

namespace {

using Value = std::optional<std::string>;

constexpr int kLoadNameSize = 32;
constexpr int kLoadDescriptionSize = 400;

std::string text(std::span<const char> field)
{
    return std::string(fieldView(field));
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}

std::string yesOrNo(bool yes)
{
    return LOC_phrase(yes ? Phrase::Yes : Phrase::No);
}

/// The selected profile shows the addressing in use, any other its own.
bool showsLiveValues(const SettingsCache& cache)
{
    return cache.shownProfile == cache.status.selectedProfile;
}

/// Where the telephone turns when DHCP gave no TFTP address.
std::string tftpFallback(const NetworkSettings& live)
{
    if (live.tftpServerName[0] != '0')
        return text(live.tftpServerName);
    return live.bootServer != 0 ? SET_addressText(live.bootServer) : text(live.bootServerName);
}

std::string tftpServer(const SettingsCache& cache, int index)
{
    const NetworkSettings& live = cache.liveNetwork;
    if (!showsLiveValues(cache))
        return SET_addressText(cache.networkProfile.tftpServers[index]);
    if (cache.networkProfile.useStaticTftp)
        return SET_addressText(live.staticTftpServers[index]);
    return index == 0 && live.dhcpTftpServers[0] == 0 ? tftpFallback(live)
                                                      : SET_addressText(live.dhcpTftpServers[index]);
}

Value networkValue(const SettingsCache& cache, Tag tag)
{
    const NetworkSettings& live = cache.liveNetwork;
    const NetworkProfile& own = cache.networkProfile;
    const bool isLive = showsLiveValues(cache);
    const bool hasDomain = own.domainName[0] != '\0';
    switch (tag) {
    case Tag::Dhcp: return flag(!own.useStaticAddress);
    case Tag::IpAddress: return SET_addressText(isLive ? live.address : own.address);
    case Tag::Router: return SET_addressText(isLive ? live.router : own.gateways[0]);
    case Tag::SubnetMask: return SET_addressText(isLive ? live.subnetMask : own.subnetMask);
    case Tag::Dns1: return SET_addressText(isLive ? live.dnsServers[0] : own.dnsServers[0]);
    case Tag::Dns2: return SET_addressText(isLive ? live.dnsServers[1] : own.dnsServers[1]);
    case Tag::Tftp1: return tftpServer(cache, 0);
    case Tag::Tftp2: return tftpServer(cache, 1);
    case Tag::Domain: return text(isLive && !hasDomain ? live.domainName : own.domainName);
    case Tag::AlternateTftp: return flag(own.useStaticTftp);
    case Tag::AlternateDns: return flag(own.dnsServers[0] != 0 || own.dnsServers[1] != 0);
    case Tag::AlternateDomain: return flag(hasDomain);
    case Tag::LoadServer: return SET_addressText(cache.status.loadServer);
    case Tag::DhcpReleased: return flag(false);
    case Tag::DhcpServer: return SET_addressText(live.dhcpServer);
    case Tag::HostName: return text(live.hostName);
    case Tag::LinkDiscovery: return flag(cache.misc.hvrEnabled);
    case Tag::UsbDhcp: return flag(!cache.usb.useStaticAddress);
    case Tag::UsbAddress: return SET_addressText(cache.usb.address);
    case Tag::UsbMask: return SET_addressText(cache.usb.subnetMask);
    case Tag::UsbGateway: return SET_addressText(cache.usb.gateways[0]);
    case Tag::UsbDns: return SET_addressText(cache.usb.dnsServers[0]);
    default: return std::nullopt;
    }
}

std::string wepKey(const WlanProfile& profile, int index)
{
    const WepKey& key = profile.wepKeys[index];
    return std::string(textHead(fieldView(key.material), SET_wepKeyLength(key.bits, profile.keyStyle)));
}

Value wlanValue(const SettingsCache& cache, Tag tag)
{
    const WlanProfile& profile = cache.wlanProfile;
    switch (tag) {
    case Tag::WlanName: return text(profile.name);
    case Tag::WlanSsid: return std::string(SET_ssidOf(profile));
    case Tag::WepKey1:
    case Tag::WepKey2:
    case Tag::WepKey3:
    case Tag::WepKey4: return wepKey(profile, SET_tagIndex(Tag::WepKey1, tag));
    case Tag::WlanUser: return text(profile.userName);
    case Tag::WlanPassword: return text(profile.password);
    case Tag::WlanPassPhrase: return text(profile.passPhrase);
    default: return std::nullopt;
    }
}

Value administeredValue(const SettingsCache& cache, Tag tag)
{
    const TMLXSettings& signalling = cache.signalling;
    switch (tag) {
    case Tag::CallServer1:
    case Tag::CallServer2:
    case Tag::CallServer3:
    case Tag::CallServer4: return text(signalling.serverNames[SET_tagIndex(Tag::CallServer1, tag)]);
    case Tag::CallServerVersion: return SIG3GUI_getKrvVersion();
    case Tag::GratuitousArp: return yesOrNo(!signalling.gratuitousArp);
    case Tag::DscpConfiguration: return std::to_string(signalling.dscpConfiguration);
    case Tag::DscpServices: return std::to_string(signalling.dscpServices);
    case Tag::WebAccessLimited: return yesOrNo(signalling.webAccess != 0);
    case Tag::UserLocale: return text(cache.ui.userLocaleName);
    case Tag::UserLocaleVersion: return text(cache.ui.userLocaleVersion);
    case Tag::NetworkLocale: return text(cache.ui.networkLocaleName);
    case Tag::NetworkLocaleVersion: return text(cache.ui.networkLocaleVersion);
    case Tag::HandsetOnly: return yesOrNo(cache.ui.disableSpeaker);
    default: return std::nullopt;
    }
}

std::string macAddress()
{
    char digits[CFG_MAC_TEXT_SIZE] = "";
    getWLANMacAddress(digits);
    return digits;
}

std::string loadInfo(bool withDescription)
{
    char lines[kLoadDescriptionSize] = "";
    getCurrentLoadInfo(lines, withDescription ? kLoadDescriptionSize : kLoadNameSize, withDescription);
    std::ranges::replace(lines, '\n', '\v');
    return lines;
}

Value deviceValue(const SettingsCache& cache, Tag tag)
{
    const MfgInfo& made = cache.manufacturing;
    switch (tag) {
    case Tag::MacAddress: return macAddress();
    case Tag::DeviceName: return APP_getDeviceName();
    case Tag::SerialNumber: return text(made.serialNumber);
    case Tag::ProductId: return text(made.productId);
    case Tag::HardwareValue: return formatText("0x%x", made.hardware);
    case Tag::DeviceIdentifier:
        return text(made.productId) + ' ' + text(made.versionId) + ' ' + text(made.serialNumber);
    case Tag::UpTime: return SET_formatUpTime(lib_getSystemClock(nullptr));
    case Tag::LoadName: return loadInfo(false);
    case Tag::LoadDescription: return loadInfo(true);
    case Tag::BuildStamp: return "LD04-25-2002#0";
    case Tag::FixedNo: return "NO";
    case Tag::FixedNumber: return "12345";
    case Tag::SoftwareVersion:
    case Tag::BootVersion:
    case Tag::Reserved1:
    case Tag::Reserved2:
    case Tag::Reserved3: return "TBD";
    default: return std::nullopt;
    }
}

std::string daysText(int days)
{
    if (days == 0)
        return {};
    const std::string phrase = days == 1 ? LOC_phrase(Phrase::OneDay) : LOC_phrase(Phrase::Days, days);
    return phrase.empty() ? formatText("%d day%s", days, days > 1 ? "s" : "") : phrase;
}

}  // namespace

std::optional<std::string> SET_formatTagValue(Tag tag)
{
    for (const auto source : {networkValue, wlanValue, administeredValue, deviceValue}) {
        if (Value value = source(SET_cache(), tag))
            return value;
    }
    nprintf("Unknown tag %d\n", static_cast<int>(tag));
    return std::nullopt;
}

std::string SET_tagText(Tag tag)
{
    return SET_formatTagValue(tag).value_or("");
}

std::string SET_formatUpTime(unsigned seconds)
{
    const unsigned minutes = seconds / 60;
    const unsigned hours = minutes / 60;
    return daysText(static_cast<int>(hours / 24)) +
           formatText("%02u:%02u:%02u", hours % 24, minutes % 60, seconds % 60);
}

std::string SET_addressText(std::uint32_t address)
{
    char dotted[IP_TEXT_SIZE];
    return IpAddrToString(&address, dotted);
}
