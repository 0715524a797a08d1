// The network configuration of one profile. Edits gather until Save, which checks them together.
#include "base/build_variant.h"
#include "gui/app_hooks.h"
#include "gui/apps/glue/security.h"
#include "gui/apps/settings/network_values.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser_hooks.h"
#include "lib5183/config_files.h"

namespace {

constexpr InputKind kInput = {Screen::NetworkInput, "NCVALIDATE", "netcfginputkeys"};

// Builds the name of a key card: with nothing changed "editkeys" stays as it is, and once a row
// has been changed it becomes "editkeysSave".
std::string keysCard(std::string_view name)
{
    return std::string(name) + (SET_hasNetworkChanges() ? "Save" : "");
}

/// The key of a yes/no row offers the other answer.
std::string_view rowKeys(const SettingTag& row)
{
    if (row.flags & RowFlag::kYesNo)
        return SET_isNetworkSwitchOn(row.tag) ? "nokeys" : "yeskeys";
    return SET_comesFromDhcp(row.tag) ? "noeditkeys" : "editkeys";
}

std::string dhcpReleaseLine()
{
    // The answer is the row's text as edited, not the state in effect, so this line changes as
    // soon as the row is toggled.
    const Phrase answer = SET_isNetworkSwitchOn(Tag::DhcpReleased) ? Phrase::Yes : Phrase::No;
    return LOC_phrase(Phrase::DhcpAddressReleased) + "  " + LOC_phrase(answer);
}

/// Under DHCP only the alternate TFTP servers can be typed.
bool canBeTyped(const SettingTag& row)
{
    if (row.flags & (RowFlag::kYesNo | RowFlag::kReadOnly))
        return false;
    // With DHCP and the alternate TFTP switch both on, Tftp1 can be typed. With the alternate
    // switch off, its value comes from DHCP and typing is refused. Without DHCP, what the first
    // check lets through can be typed.
    return !SET_isNetworkSwitchOn(Tag::Dhcp) || ((row.flags & RowFlag::kAlternateTftp) && !SET_comesFromDhcp(row.tag));
}

void toggle(Tag tag)
{
    const bool on = !SET_isNetworkSwitchOn(tag);
    // A release can be switched on only while DHCP is on, but switching it off again is allowed
    // either way.
    if (tag == Tag::DhcpReleased && on && !SET_isNetworkSwitchOn(Tag::Dhcp)) {
        SET_showInvalid(Phrase::DhcpDisabled);
        return;
    }
    SET_changeNetworkValue(tag, on ? "1" : "0");
    SET_showAgain(SET_showNetwork);
}

// Returns nothing when the address is acceptable. Zero passes the first check except as a router
// outside the second build; a zero IpAddress is caught at Save if DHCP is off.
std::optional<Phrase> addressFault(const SettingTag& row, const std::string& text)
{
    const std::optional<std::uint32_t> address = SET_parseDottedQuad(text);
    if (!address || (row.tag == Tag::Router && *address == 0 && !kSecondBuild))
        return Phrase::InvalidInputValue;
    // Other programs read a leading zero as octal, so they are asked about the address in its plain form.
    const std::string plain = *address == 0 ? "0.0.0.0" : SET_addressText(*address);
    if ((row.flags & RowFlag::kAlternateTftp) && !isServerInCTL(plain.c_str()))
        return Phrase::TftpNotInCtl;
    if (row.tag == Tag::IpAddress && isThisAddressDuplicate(CFG_WLAN_INTERFACE, plain.c_str()))
        return Phrase::DuplicateIpAddress;
    return std::nullopt;
}

}  // namespace

void SET_showNetwork()
{
    // Does nothing when this profile is loaded already, so drawing the screen again after a toggle
    // or an input keeps the edits.
    SET_loadNetworkValues();
    const SettingsCache& cache = SET_cache();
    Href card("card=SETTINGS_NETCFG");
    card.add("src", "net").add("lock", SET_lockIcon(SET_isShownProfileLocked()));
    // Only a save of the selected profile carries out a release, so the line is left out for the
    // others.
    if (cache.shownProfile == cache.status.selectedProfile)
        card.add("dhcprel", dhcpReleaseLine());
    for (const SettingTag& row : SET_networkRows()) {
        card.add(row.entity, SET_networkRowText(row));
        if (!row.variable.empty())
            card.add(std::string(row.variable) + "keys", keysCard(rowKeys(row)));
    }
    SET_present(Screen::Network, card.add("nokeys", keysCard("noeditkeys")));
}

// The argument is ignored, because leaving this way saves nothing in either case.
void SET_leaveNetwork(bool)
{
    SET_dropNetworkEdits();
    SET_returnTo(SET_showProfileMenu);
}

void SET_editNetworkRow(Request request)
{
    const SettingTag* row = SET_findRow(SET_networkRows(), request);
    // The lock is asked about first, so a locked user is told so even if the row is unknown. The
    // other two refusals are silent.
    if (!SET_requireProfileUnlocked() || !row || !SET_isShowing(Screen::Network))
        return;
    if (row->flags & RowFlag::kYesNo)
        toggle(row->tag);
    else if (canBeTyped(*row))
        SET_showInput(kInput, *row, SET_networkValue(row->tag));
    else
        APP_showPhrasePrompt(Phrase::KeyNotActive);
}

void SET_validateNetworkRow(Request request)
{
    const SettingTag* row = SET_findRow(SET_networkRows(), request);
    const std::optional<std::string> text = SET_typedValue(request);
    // The request names its own row, so canBeTyped is asked again here and not only when the input
    // was opened. The lock comes last, so its prompt appears only for a request that is otherwise
    // valid.
    if (!row || !text || !SET_isShowing(kInput.screen) || !canBeTyped(*row) || !SET_requireProfileUnlocked())
        return;
    if (const auto fault = row->flags & RowFlag::kText ? std::nullopt : addressFault(*row, *text)) {
        SET_showInvalid(*fault);
        // Puts the saved value back, which also discards an earlier accepted edit of this row.
        SET_refreshTagValue(row->tag);
        return;
    }
    SET_changeNetworkValue(row->tag, *text);
    SET_returnTo(SET_showNetwork);
}

void SET_saveNetwork()
{
    if (!SET_requireProfileUnlocked() || !SET_isShowing(Screen::Network))
        return;
    // A refusal comes before anything is written, so the user stays on the screen with the edits
    // intact.
    if (const std::optional<Phrase> fault = SET_saveNetworkValues())
        SET_showInvalid(*fault);
    else
        SET_returnTo(SET_showProfileMenu);
}
