/*
 * Holds one profile's network settings as texts, in a vector that runs parallel to kRows. Loading
 * reads the records into the settings cache and fills the texts; edits touch only the texts and
 * the changed mark. Saving checks the static addresses together, turns the texts back into a
 * profile in the cache and writes the records from there. The yes/no rows are texts as well, and
 * they decide which other rows DHCP supplies. The buffers have to be allocated before the first
 * lookup.
 */
#include "gui/apps/settings/network_values.h"

#include "base/text.h"
#include "gui/apps/glue/netd_client.h"
#include "gui/apps/settings/settings_cache.h"
#include "lib5183/call_events.h"
#include "lib5183/init_client.h"
#include "lib5183/utilities.h"

#include <algorithm>
#include <vector>

namespace {

using namespace RowFlag;

// The switches come first: whether an address is shown depends on them.
constexpr SettingTag kRows[] = {
    {Tag::Dhcp, "DHCP", "dhcp", kYesNo},
    {Tag::AlternateTftp, "ALTTFTP", "alttftp", kYesNo},
    {Tag::AlternateDns, "ALTDNS", "altdns", kYesNo},
    {Tag::AlternateDomain, "ALTDOMAIN", "altdomain", kYesNo},
    {Tag::EraseConfiguration, "ECFG", "ecfg", kYesNo},
    {Tag::DhcpReleased, "DHCP_REL", "dhcpr", kYesNo},
    {Tag::IpAddress, "IPAddr", "ip", kStaticAddress},
    {Tag::Router, "Router", "route", kStaticAddress},
    {Tag::SubnetMask, "Subnet", "subn", kStaticAddress},
    {Tag::Tftp1, "TFTPSrvr1", "tftp1", kAlternateTftp},
    {Tag::Tftp2, "TFTPSrvr2", "tftp2", kAlternateTftp},
    {Tag::Dns1, "DNS1", "dns1", kAlternateDns},
    {Tag::Dns2, "DNS2", "dns2", kAlternateDns},
    {Tag::LoadServer, "ldsvr", "", kReadOnly},
    {Tag::LinkDiscovery, "HVR", "hvr", kYesNo},
    {Tag::MacAddress, "MAC", "", kReadOnly},
    {Tag::DeviceName, "OperSID", "", kReadOnly},
    {Tag::DhcpServer, "DhcpSvr", "", kReadOnly},
    {Tag::Domain, "Domain", "domain", kText},
    {Tag::HandsetOnly, "handsetmode", "", kReadOnly},
};

constexpr const char* kNoAddress = "0.0.0.0";

struct NetworkEdit {
    std::vector<std::string> values;  ///< One for each of kRows.
    // The profile whose texts are held. Empty makes the next load read the records again.
    std::optional<int> loadedProfile;
    // Set by any change, even one that puts the saved text back, so toggling a switch twice still
    // counts.
    bool changed = false;
    bool dhcpReleased = false;  ///< Outlives the application: only a save, with its restart, ends a release.
} edit;

/// The text of one of kRows.
std::string& valueOf(Tag tag)
{
    // A row's place in kRows is its place in the values: Tag::IpAddress is the seventh row and has
    // index 6. A tag that is not in kRows, or a call before the buffers exist, makes at() throw.
    return edit.values.at(std::ranges::find(kRows, tag, &SettingTag::tag) - std::begin(kRows));
}

/// Rows that have nothing to show while the DHCP address is released.
bool isLostByRelease(Tag tag)
{
    // Tftp2 keeps its text through a release, even if DHCP supplied it.
    return tag != Tag::Tftp2 && SET_comesFromDhcp(tag);
}

void refreshAll()
{
    for (const SettingTag& row : kRows)
        SET_refreshTagValue(row.tag);
}

bool isSelectedProfile()
{
    return SET_cache().shownProfile == SET_cache().status.selectedProfile;
}

// Writes what the cache holds, so the changes must have been put there first.
void writeRecords()
{
    setMiscSettings(&SET_cache().misc);
    setNetworkProfile(&SET_cache().networkProfile, SET_cache().shownProfile);
}

/// What the telephone learnt on this network goes with it.
void eraseLearntSettings()
{
    const SecuritySettings security = {};
    SET_changeCache([](SettingsCache& cache) {
        cache.signalling = {};
        cache.urls = {};
    });
    setTMLXSettings(&SET_cache().signalling);
    setURLSettings(&SET_cache().urls);
    setSecuritySettings(&security);
}

// Zeroes the shown profile and turns hvrEnabled back on, without looking at the edited addresses.
// The learnt settings go only if this is also the selected profile.
void erase()
{
    SET_changeCache([](SettingsCache& cache) {
        cache.misc.hvrEnabled = 1;
        cache.networkProfile = {};
    });
    writeRecords();
    if (isSelectedProfile())
        eraseLearntSettings();
    // Replaces the edited texts, and with them sets the erase row back to no. Otherwise the next
    // Save would erase again.
    refreshAll();
}

std::uint32_t addressIn(Tag tag)
{
    // A text that is not an address counts as 0, the same as no address.
    return SET_parseDottedQuad(valueOf(tag)).value_or(0);
}

// Checks the three static addresses against each other, which can't be done while they are typed
// one by one. A router of 0 means none and needs no mask.
std::optional<Phrase> staticAddressFault()
{
    const std::uint32_t address = addressIn(Tag::IpAddress);
    const std::uint32_t router = addressIn(Tag::Router);
    const std::uint32_t mask = addressIn(Tag::SubnetMask);
    if (address == 0)
        return Phrase::IpAddressRequired;
    // A zero mask would make both sides of the next comparison 0, and any router would pass it.
    if (router != 0 && mask == 0)
        return Phrase::InvalidSubnetMask;
    if (router != 0 && (address & mask) != (router & mask))
        return Phrase::RouterNotOnSubnet;
    return std::nullopt;
}

/// The profile keeps nothing that DHCP supplies.
void clearDhcpValues()
{
    for (const SettingTag& row : kRows) {
        // Read-only rows keep their text, as storeValues doesn't read them. With DHCP off, no row
        // qualifies and nothing is cleared.
        if (!(row.flags & kReadOnly) && SET_comesFromDhcp(row.tag))
            valueOf(row.tag) = row.flags & kText ? "" : kNoAddress;
    }
}

void storeValues()
{
    // Starts from a copy of the cached profile, so that fields without a row here keep their
    // values.
    NetworkProfile profile = SET_cache().networkProfile;
    // The record holds the opposite of the row: DHCP on means no static address.
    profile.useStaticAddress = !SET_isNetworkSwitchOn(Tag::Dhcp);
    profile.useStaticTftp = SET_isNetworkSwitchOn(Tag::AlternateTftp);
    profile.address = addressIn(Tag::IpAddress);
    profile.subnetMask = addressIn(Tag::SubnetMask);
    profile.gateways[0] = addressIn(Tag::Router);
    profile.tftpServers[0] = SET_hostAddress(valueOf(Tag::Tftp1));
    profile.tftpServers[1] = SET_hostAddress(valueOf(Tag::Tftp2));
    profile.dnsServers[0] = SET_hostAddress(valueOf(Tag::Dns1));
    profile.dnsServers[1] = SET_hostAddress(valueOf(Tag::Dns2));
    fillField(profile.domainName, valueOf(Tag::Domain));
    const bool linkDiscovery = SET_isNetworkSwitchOn(Tag::LinkDiscovery);
    SET_changeCache([&](SettingsCache& cache) {
        cache.networkProfile = profile;
        cache.misc.hvrEnabled = linkDiscovery;
    });
}

void applyDhcpRelease(bool released)
{
    // Takes over the new state and stops if it is the same as before, so an ordinary save neither
    // releases the address nor restarts the telephone.
    if (std::exchange(edit.dhcpReleased, released) == released)
        return;
    if (released) {
        NETD_clearDhcpInfo();
        nprintf("release ip\n");
        SK_handleEvent("SK_DHCPRELEASE", nullptr);
    } else {
        nprintf("reboot phone due to dhcp release \n");
        acquierIp();
        SendRestartEventToInit();
    }
}

void save()
{
    // Must precede storeValues, which reads the texts. As clearing waits for the save, switching
    // DHCP on and off again before it loses no typed address.
    clearDhcpValues();
    storeValues();
    writeRecords();  // First, since the end of a release restarts the telephone.
    if (isSelectedProfile())
        applyDhcpRelease(SET_isNetworkSwitchOn(Tag::DhcpReleased));
}

}  // namespace

std::span<const SettingTag> SET_networkRows()
{
    return kRows;
}

void SET_allocTagValueBuffers()
{
    // The new texts are empty, which reads as no for a switch.
    edit.values.resize(std::size(kRows));
}

void SET_loadNetworkValues()
{
    const int profile = SET_cache().shownProfile;
    // Notes the new profile while comparing it with the old one. Showing another profile therefore
    // discards the edits of the previous one.
    if (std::exchange(edit.loadedProfile, profile) == profile)
        return;
    SET_changeCache([profile](SettingsCache& cache) {
        getMiscSettings(&cache.misc);
        getNetworkProfile(&cache.networkProfile, profile);
    });
    refreshAll();
    edit.changed = false;
}

void SET_dropNetworkEdits()
{
    // The texts and the changed mark stay as they are until the next load replaces them.
    edit.loadedProfile.reset();
}

const std::string& SET_networkValue(Tag tag)
{
    return valueOf(tag);
}

std::string SET_networkRowText(const SettingTag& row)
{
    return row.flags & kYesNo ? SET_yesNoText(SET_isNetworkSwitchOn(row.tag)) : valueOf(row.tag);
}

bool SET_isNetworkSwitchOn(Tag tag)
{
    // Any text other than "1" counts as no, the empty one included.
    return valueOf(tag) == "1";
}

// With DHCP on, the address, router, mask and DHCP server come from it in any case, but the TFTP,
// DNS and domain rows only while their own alternate switch says no. The answer follows unsaved
// edits of the switches.
bool SET_comesFromDhcp(Tag tag)
{
    if (!SET_isNetworkSwitchOn(Tag::Dhcp))
        return false;
    switch (tag) {
    case Tag::IpAddress:
    case Tag::Router:
    case Tag::SubnetMask:
    case Tag::DhcpServer: return true;
    case Tag::Tftp1:
    case Tag::Tftp2: return !SET_isNetworkSwitchOn(Tag::AlternateTftp);
    case Tag::Dns1:
    case Tag::Dns2: return !SET_isNetworkSwitchOn(Tag::AlternateDns);
    case Tag::Domain: return !SET_isNetworkSwitchOn(Tag::AlternateDomain);
    default: return false;
    }
}

void SET_changeNetworkValue(Tag tag, std::string text)
{
    valueOf(tag) = std::move(text);
    edit.changed = true;
}

void SET_refreshTagValue(Tag tag)
{
    std::string& value = valueOf(tag);
    // Erasing is a request for one save and has no saved value, so it goes back to no.
    if (tag == Tag::EraseConfiguration)
        value = "0";
    else if (tag == Tag::DhcpReleased)
        value = edit.dhcpReleased ? "1" : "0";
    else
        value = edit.dhcpReleased && isLostByRelease(tag) ? "" : SET_tagText(tag);
}

bool SET_hasNetworkChanges()
{
    return edit.changed;
}

std::optional<Phrase> SET_saveNetworkValues()
{
    // Erasing goes first and skips the address check, since the edited addresses are not going to
    // be stored.
    if (SET_isNetworkSwitchOn(Tag::EraseConfiguration))
        erase();
    else if (const auto fault = SET_isNetworkSwitchOn(Tag::Dhcp) ? std::nullopt : staticAddressFault())
        return fault;
    else
        save();
    // Not reached after a refusal, so the key cards go on offering Save.
    edit.changed = false;
    return std::nullopt;
}
