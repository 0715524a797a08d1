#include "lib5183/src/config_validators.h"

#include "base/text.h"

#include <arpa/inet.h>
#include <syslog.h>

// The second build validates nothing. Testing kSecondBuild could not keep all this out of its library.
#if !PHONE_SECOND_BUILD

namespace {

constexpr std::size_t kMaxPassPhrase = 63;
constexpr std::uint32_t kLastUnicastOctet = 223;

/// Printable, and terminated inside its field.
bool validate_string(std::span<const char> field)
{
    const std::string_view text = fieldView(field);
    return text.size() < field.size() && std::ranges::all_of(text, isPrintable);
}

template <typename Fields>
bool validate_strings(const Fields& fields)
{
    return std::all_of(std::begin(fields), std::end(fields), [](const auto& field) { return validate_string(field); });
}

bool validate_int(int value, int low, int high)
{
    return low <= value && value <= high;
}

bool validate_boolean(int value)
{
    return validate_int(value, 0, 1);
}

/// Not set, or a unicast address.
bool validate_ip(std::uint32_t address)
{
    const std::uint32_t firstOctet = ntohl(address) >> 24;
    return address == 0 || (firstOctet >= 1 && firstOctet <= kLastUnicastOctet);
}

bool validate_url(std::span<const char> field)
{
    return validate_string(field) && (field[0] == '\0' || fieldView(field).starts_with("http://"));
}

bool isLogLevel(int level)
{
    return validate_int(level, LOG_EMERG, LOG_DEBUG);
}

/// Whether a field keeps its rule, and its name in cfg_errs.
struct Check {
    bool passed;
    const char* field;
};

bool allPass(std::initializer_list<Check> checks)
{
    const Check* failed = std::ranges::find(checks, false, &Check::passed);
    if (failed == checks.end())
        return true;
    const auto* name = std::ranges::find(cfg_errs, std::string_view(failed->field));
    cfg_errno = name != cfg_errs.end() ? static_cast<int>(name - cfg_errs.begin()) : 0;
    return false;
}

}  // namespace

bool validate_gwlan_settings(const GlobalWlanConfig&)
{
    return true;
}

bool validate_misc_settings(const MiscSettings& misc)
{
    return allPass({
        {validate_string(misc.greeting), "config misc greeting msg"},
        {validate_string(misc.welcome), "config misc welcome msg"},
        {validate_string(misc.adminPassword), "config misc admin password"},
        {validate_boolean(misc.hvrEnabled), "config misc hvr enabled"},
        {validate_boolean(misc.messageWaitingIndicator), "config misc mwi enabled"},
        {validate_boolean(misc.networkLed), "config misc network led enabled"},
        {validate_int(misc.languageChoice, 0, 3), "config misc language choice"},
    });
}

bool validate_wlan_profile(const WlanProfile& wlan)
{
    return allPass({
        {validate_string(wlan.name), "config wlan profile name"},
        {validate_boolean(wlan.enabled), "config wlan profile enabled"},
        {validate_int(wlan.radioMode, 0, 5), "config wlan profile ag mode"},
        {validate_string(wlan.ssid), "config wlan profile ssid ssid"},
        {validate_int(wlan.ssidLength, 0, sizeof wlan.ssid), "config wlan profile ssid ssid length"},
        {validate_boolean(wlan.singleAccessPoint), "config wlan profile single ap"},
        {validate_int(wlan.voicePowerSave, 0, 4), "config wlan profile voice psp"},
        {validate_int(wlan.minPhyRate, 1'000'000, 54'000'000), "config wlan profile min phy rate"},
        {wlan.surplusBandwidth >= 0.0 && wlan.surplusBandwidth <= 7.9, "config wlan profile surplus bandwidth"},
        {validate_int(wlan.securityMode, 0, 6), "config wlan profile wlan security mode"},
        {validate_string(wlan.userName), "config wlan profile username"},
        {validate_string(wlan.password), "config wlan profile password"},
        {validate_string(std::span(wlan.passPhrase).first(kMaxPassPhrase + 1)), "config wlan profile passphrase"},
        {validate_boolean(wlan.keyStyle), "config wlan profile static key style"},
        {validate_int(wlan.transmitKey, 0, CFG_WEP_KEY_COUNT), "config wlan profile tx key"},
    });
}

bool validate_network_profile(const NetworkProfile& network)
{
    return allPass({
        {validate_boolean(network.useStaticAddress), "config network profile use static dhcp"},
        {validate_boolean(network.useStaticTftp), "config network profile use static tftp"},
        {validate_boolean(network.modifiable), "config network profile modifiable"},
        {validate_ip(network.address), "config network profile ip"},
        {std::ranges::all_of(network.gateways, validate_ip), "config network profile gateway ip"},
        {std::ranges::all_of(network.tftpServers, validate_ip), "config network profile tftp ip"},
        {std::ranges::all_of(network.dnsServers, validate_ip), "config network profile dns ip"},
        {validate_string(network.domainName), "config network profile domain name"},
    });
}

bool validate_usb_settings(const USBSettings& usb)
{
    return allPass({
        {validate_boolean(usb.useStaticAddress), "config usb use static dhcp"},
        {validate_ip(usb.address), "config usb ip"},
        {std::ranges::all_of(usb.gateways, validate_ip), "config usb gateway ip"},
        {std::ranges::all_of(usb.dnsServers, validate_ip), "config usb dns ip"},
    });
}

bool validate_gmode_settings(const GlobalModeSettings& mode)
{
    return allPass({
        {mode.speakerVolume <= CFG_MAX_VOLUME, "config gmode speaker volume"},
        {mode.handsetVolume <= CFG_MAX_VOLUME, "config gmode handset volume"},
        {mode.headsetVolume <= CFG_MAX_VOLUME, "config gmode headset volume"},
        {mode.dockSpeakerVolume <= CFG_MAX_DOCK_VOLUME, "config gmode doc speaker volume"},
        {mode.dockRingVolume <= CFG_MAX_DOCK_VOLUME, "config gmode doc ring volume"},
        {mode.brightness <= CFG_MAX_BRIGHTNESS, "config gmode lcd brightness"},
        {mode.screenSaverTimeout <= CFG_MAX_TIMEOUT_SECONDS, "config gmode screen saver timeout"},
        {mode.keypadLockTimeout <= CFG_MAX_TIMEOUT_SECONDS, "config gmode auto keypadpad lock timeout"},
        {validate_boolean(mode.anyKeyAnswer), "config gmode any key answer"},
        {validate_strings(mode.ringNames), "config gmode ring type"},
        {mode.ringVolume <= CFG_MAX_VOLUME, "config gmode ring volume"},
        {mode.alertPattern <= ALERT_VIBRATE_AND_RING, "config gmode alert pattern"},
        {validate_boolean(mode.vibrateMode), "config gmode vibrate mode"},
        {validate_boolean(mode.silentMode), "config gmode silent mode"},
        {validate_boolean(mode.ledIndicatorOff), "config gmode LED indicator off"},
    });
}

bool validate_syslog_settings(const SyslogSettings& log)
{
    return allPass({
        {validate_int(log.fileSize, 10, 200), "config syslog file size"},
        {validate_int(log.fileCount, 1, 9), "config syslog num files"},
        {validate_int(log.destination, 0, 4), "config syslog destination"},
        {validate_ip(log.remoteServer), "config syslog remote addr"},
        {isLogLevel(log.kernelLevel), "config syslog kernel level"},
        {isLogLevel(log.kernelConsoleLevel), "config syslog kernel console level"},
        {std::ranges::all_of(log.moduleLevels, isLogLevel), "config syslog network svc level"},
    });
}

bool validate_tmlx_settings(const TMLXSettings& tmlx)
{
    return allPass({
        {validate_strings(tmlx.serverNames), "config tmlx velmara name"},
        {std::ranges::all_of(tmlx.serverAddresses, validate_ip), "config tmlx velmara ip"},
        {validate_string(tmlx.fallbackName), "config tmlx wmbt reference name"},
        {validate_ip(tmlx.fallbackAddress), "config tmlx wmbt reference ip"},
        {validate_int(tmlx.fallbackOption, 0, 2), "config tmlx wmbt reference option"},
        {validate_string(tmlx.mlppIndication), "config tmlx mlpp indication satus"},
        {validate_string(tmlx.preemption), "config tmlx preemption"},
        {validate_int(tmlx.dscpCallControl, 0, UINT8_MAX), "config tmlx dscp for qx2 device"},
        {validate_int(tmlx.dscpConfiguration, 0, UINT8_MAX), "config tmlx dscp for tmlx phone config"},
        {validate_int(tmlx.dscpServices, 0, UINT8_MAX), "config tmlx dscp for tmlx phone services"},
        {validate_string(tmlx.loadInformation), "config tmlx load information"},
        {validate_boolean(tmlx.gratuitousArp), "config tmlx g enabled garp"},
        {validate_int(tmlx.webAccess, WEB_ACCESS_FULL, WEB_ACCESS_READ_ONLY), "config tmlx web access"},
        {validate_boolean(tmlx.hasAdminPasswordTag), "config tmlx admin password tag exists"},
    });
}

bool validate_ui_settings(const UISettings& ui)
{
    return allPass({
        {validate_boolean(ui.backlightOn), "config ui backlight on"},
        {validate_boolean(ui.settingsAccess), "config ui settings access"},
        {validate_boolean(ui.disableSpeaker), "config ui disable speaker"},
        {validate_boolean(ui.disableSpeakerAndHeadset), "config ui disable speaker and headset"},
        {validate_string(ui.userLocaleName), "config ui user locale name"},
        {validate_string(ui.languageCode), "config ui lang code"},
        {validate_string(ui.userLocaleVersion), "config ui user locale version"},
        {validate_string(ui.userLocaleCharset), "config ui user locale win char set"},
        {validate_string(ui.networkLocaleName), "config ui network locale name"},
        {validate_string(ui.networkLocaleVersion), "config ui network locale version"},
        {validate_boolean(ui.dictionaryEncoding), "config ui dict encoding"},
        {validate_boolean(ui.newDictionaryEncoding), "config ui new dict encoding"},
        {std::ranges::all_of(ui.profileLocked, validate_boolean), "config ui lock wlan profile"},
        {validate_string(ui.specialNumbers), "config ui special numbers"},
    });
}

bool validate_url_settings(const URLSettings& urls)
{
    return allPass({
        {validate_url(urls.services), "config url ser url"},
        {validate_url(urls.directories), "config url dir url"},
        {validate_url(urls.authentication), "config url auth url"},
        {validate_url(urls.messages), "config url msg url"},
        {validate_url(urls.proxyServer), "config url proxy server url"},
        {validate_url(urls.information), "config url information url"},
        {validate_url(urls.idle), "config url idle url"},
        {validate_url(urls.ppt), "config url ppt url"},
        {urls.idleTimeout >= 0, "config url idle timeout"},
    });
}

bool validate_security_settings(const SecuritySettings& security)
{
    return allPass({
        {validate_int(security.deviceMode, DEVICE_SECURITY_NON_SECURE, DEVICE_SECURITY_ENCRYPTED),
         "config sec device security mode"},
        {validate_boolean(security.fallbackSecure), "config sec wmbt is secure"},
        {validate_int(security.drqsAuthMode, 0, 3), "config sec drqs auth mode"},
        {validate_string(security.drqsNodeName), "config sec drqs process node name"},
        {validate_boolean(security.configEncrypted), "config sec is cfg encrypted"},
    });
}

#endif
