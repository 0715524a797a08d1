// The read-only pages of the device information.
#include "base/build_variant.h"
#include "base/format.h"
#include "base/text.h"
#include "gui/apps/glue/identity.h"
#include "gui/apps/settings/network_values.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/wlan_profiles.h"
#include "gui/locale/locale.h"
#include "gui/locale/phrase_text.h"
#include "lib5183/call_block.h"
#include "lib5183/config_files.h"
#include "lib5183/utilities.h"
#include "platform/wlan_adapter.h"

#include <netinet/in.h>

namespace {

constexpr OptionEntry kEncryptions[] = {
    {WLAN_ENCRYPTION_NONE, "__None;"},
    {WLAN_ENCRYPTION_WEP, "WEP"},
    {WLAN_ENCRYPTION_TKIP, "TKIP"},
    {WLAN_ENCRYPTION_AES, "AES"},
};

constexpr OptionEntry kKeyManagements[] = {
    {WLAN_AKM_OPEN, "__Open;"}, {WLAN_AKM_SHARED, "__Shared;"},  {WLAN_AKM_AUTO_SWITCH, "__Auto Switch;"},
    {WLAN_AKM_WPA, "WPA"},      {WLAN_AKM_WPA_PSK, "WPA-PSK"},   {WLAN_AKM_NONE, "__None;"},
    {WLAN_AKM_WPA2, "WPA2"},    {WLAN_AKM_WPA2_PSK, "WPA2-PSK"},
};

struct Server {
    std::string name;
    std::uint32_t address;  ///< in network byte order
};

/// One of the servers that call signalling is using; nothing when it has no such server.
std::optional<Server> serverInUse(int (*get)(char*, std::uint32_t*, std::uint16_t*))
{
    char name[CALL_SERVER_NAME_SIZE] = "";
    std::uint32_t address = 0;
    if (get(name, &address, nullptr) != 1)
        return std::nullopt;
    return Server{std::string(fieldView(name)), htonl(address)};
}

bool isSameServer(const Server& configured, const std::optional<Server>& inUse)
{
    return inUse &&
           ((!configured.name.empty() && configured.name == inUse->name) || configured.address == inUse->address);
}

void appendServer(Href& card, const Server& server, int line)
{
    card.add(SET_entity("qx", line), server.name.empty() ? SET_addressText(server.address) : server.name);
    card.add(SET_entity("st", line), "");
    if (isSameServer(server, serverInUse(SIG3GUI_getPrimaryKRV)))
        card.append(LOC_phrase(Phrase::Active));
    else if (isSameServer(server, serverInUse(SIG3GUI_getStandbyKRV)))
        card.append(LOC_phrase(Phrase::Standby));
}

int transmitPower()
{
    // The adapter's first readings are not settled.
    constexpr int kSettlingReads = 5;
    constexpr int kSettlingTicks = 5;
    static int readsToDiscard = kSettlingReads;
    int dbm = 0;
    for (; readsToDiscard > 0; --readsToDiscard) {
        plat_wlanTxPower(CFG_WLAN_INTERFACE, &dbm);
        NU_Sleep(kSettlingTicks);
    }
    return plat_wlanTxPower(CFG_WLAN_INTERFACE, &dbm) == 0 ? dbm : 0;
}

std::string keyManagementLabel(const WlanAssociation& association)
{
    std::string label(SET_optionLabel(kKeyManagements, association.keyManagement));
    if (association.fastRoaming <= 0)
        return label;
    return association.keyManagement == WLAN_AKM_NONE ? "VZTR" : label + " + VZTR";
}

void appendWlanInfo(Href& card, const WlanProfile& profile, const StatusInfo& status)
{
    card.add("name", SET_profileName(profile, status.selectedProfile)).add("ssid", LOC_toUtf8(SET_ssidOf(profile)));
    card.addOwn("wlanmode", SET_optionLabel(kRadioModes, profile.radioMode));
    card.addOwn("singleap", SET_optionLabel(kDisableFirst, profile.singleAccessPoint));
    card.addOwn("voicepsp", SET_optionLabel(kPowerSaveModes, profile.voicePowerSave));
    card.addOwn("secmode", SET_optionLabel(kSecurityModes, status.association.securityMode));
    card.addOwn("encrypt", SET_optionLabel(kEncryptions, status.association.encryption));
    card.addOwn("keym", keyManagementLabel(status.association));
    card.add("txpwer", formatText("%d dBm", transmitPower()));
}

}  // namespace

void SET_showDeviceMenu()
{
    if (SET_requireAccess())
        SET_present(Screen::DeviceMenu, "card=DEVCONFIG_MENU");
}

void SET_showServerInfo()
{
    const TMLXSettings& signalling = SET_cache().signalling;
    Href card("card=DEV_KRV_MENU");
    int line = 0;
    for (int i = 0; i < CFG_CALL_SERVER_COUNT; ++i) {
        const Server server = {std::string(fieldView(signalling.serverNames[i])), signalling.serverAddresses[i]};
        if (!server.name.empty() || server.address != 0)
            appendServer(card, server, line++);
    }
    if (const auto fallback = serverInUse(SIG3GUI_getWMBT); fallback && line < CFG_CALL_SERVER_COUNT) {
        appendServer(card, {"", fallback->address}, line);
        card.add(SET_entity("gw", line), LOC_phrase(Phrase::Wmbt));
    }
    SET_present(Screen::ServerInfo, card);
}

void SET_showNetworkInfo()
{
    SET_dropNetworkEdits();
    SET_loadNetworkValues();
    Href card("card=DEV_NETWORK_MENU");
    for (const SettingTag& row : SET_networkRows())
        card.add(row.entity, SET_networkRowText(row));
    SET_present(Screen::NetworkInfo, card);
}

void SET_showWlanInfo()
{
    SET_changeCache([](SettingsCache& cache) { getStatusInfo(&cache.status); });
    const StatusInfo& status = SET_cache().status;
    const int selected = status.selectedProfile;
    Href card("card=DEV_WLAN_MENU");
    if (WlanProfile profile; selected >= 0 && selected < CFG_PROFILE_COUNT && getWlanProfile(&profile, selected))
        appendWlanInfo(card, profile, status);
    SET_present(Screen::WlanInfo, card);
}

void SET_showHttpInfo()
{
    const URLSettings& urls = SET_cache().urls;
    Href card("card=DEV_HTTP_MENU");
    card.add("info", fieldView(urls.information)).add("dir", fieldView(urls.directories));
    card.add("msg", fieldView(urls.messages)).add("ser", fieldView(urls.services)).add("idle", fieldView(urls.idle));
    card.add("pro", fieldView(urls.proxyServer)).add("auth", fieldView(urls.authentication));
    if constexpr (!kSecondBuild)
        card.add("itime", urls.idleTimeout);
    SET_present(Screen::HttpInfo, card);
}

void SET_showLocaleInfo()
{
    Href card("card=DEV_LOCALE_MENU");
    card.add("user", SET_tagText(Tag::UserLocale)).add("uver", SET_tagText(Tag::UserLocaleVersion));
    card.add("nwk", SET_tagText(Tag::NetworkLocale)).add("nver", SET_tagText(Tag::NetworkLocaleVersion));
    SET_present(Screen::LocaleInfo, card);
}

void SET_showSecurityInfo()
{
    Href card("card=DEV_SECURITY_MENU");
    card.add("garp", SET_yesNoText(!SET_cache().signalling.gratuitousArp));
    SET_appendSecurityModes(card);
    SET_present(Screen::SecurityInfo, card);
}

void SET_showQosInfo()
{
    const TMLXSettings& signalling = SET_cache().signalling;
    Href card("card=DEV_QOS_MENU");
    card.addOwn("dscpctrl", APP_dscpName(signalling.dscpCallControl));
    card.addOwn("dscpcfg", APP_dscpName(signalling.dscpConfiguration));
    card.addOwn("dscpser", APP_dscpName(signalling.dscpServices));
    SET_present(Screen::QosInfo, card);
}
