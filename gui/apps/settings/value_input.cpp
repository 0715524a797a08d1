#include "gui/apps/settings/value_input.h"

#include "base/text.h"
#include "gui/locale/locale.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/controls/edit_field.h"
#include "gui/markup/windows/main_list.h"

#include <netinet/in.h>

namespace {

constexpr std::size_t kMaxValueLength = 64;

/// The edit field of the network, WLAN, USB and number inputs.
constexpr std::string_view kValueField = "val";

/// Only a text input offers the key that switches between letters and digits.
bool offersModeKey = false;

/// The input last opened. An application that covers it takes its window, so it is put up again from here.
struct {
    Screen screen = Screen::None;
    std::string card;   ///< its request, but for the field's value
    std::string field;  ///< the name of the edit field
    std::string typed;  ///< the field's value, as opened or as the user left it
} shownInput;

std::string fieldFlags(unsigned flags)
{
    const std::string mask = flags & RowFlag::kMasked ? "*" : "";
    if (flags & RowFlag::kHexadecimal)
        return mask + "h";
    return (flags & RowFlag::kText ? "AN" : "N.") + mask;
}

std::string numbered(Phrase title, Tag first, Tag tag)
{
    return LOC_phrase(title) + ' ' + std::to_string(SET_tagIndex(first, tag) + 1);
}

std::string titleOf(Tag tag)
{
    switch (tag) {
    case Tag::IpAddress:
    case Tag::UsbAddress: return LOC_phrase(Phrase::IpAddress);
    case Tag::SubnetMask:
    case Tag::UsbMask: return LOC_phrase(Phrase::SubnetMask);
    case Tag::Router: return LOC_phrase(Phrase::DefaultRouter);
    case Tag::Domain: return LOC_phrase(Phrase::DomainName);
    case Tag::Dns1:
    case Tag::Dns2: return numbered(Phrase::DnsServer, Tag::Dns1, tag);
    case Tag::Tftp1:
    case Tag::Tftp2: return numbered(Phrase::TftpServer, Tag::Tftp1, tag);
    case Tag::WlanName: return LOC_phrase(Phrase::ProfileName);
    case Tag::WlanSsid: return LOC_phrase(Phrase::Ssid);
    case Tag::WlanUser: return LOC_phrase(Phrase::UserName);
    case Tag::WlanPassword: return LOC_phrase(Phrase::Password);
    case Tag::WlanPassPhrase: return LOC_phrase(Phrase::PreSharedKey);
    default: return numbered(Phrase::WepKey, Tag::WepKey1, tag);
    }
}

void present(const InputKind& kind, Href& card, std::string_view variable, std::string_view value)
{
    card.add("evt", kind.event).add("var", variable).add("inputkeys", kind.keysCard);
    SET_presentInput(kind.screen, card, kValueField, value);
}

/// The key card reads the mode key's label from the application's parameter "shift".
void postInputKeys(Request request, std::string_view modeLabel)
{
    GUI_postHref(GUI_currentApp(), Href().add("card", KVL_text(request, "keys")), "shift", modeLabel);
}

}  // namespace

const SettingTag* SET_findRow(std::span<const SettingTag> table, Request request)
{
    const auto row = std::ranges::find(table, KVL_text(request, "var"), &SettingTag::entity);
    return row != table.end() ? &*row : nullptr;
}

void SET_presentInput(Screen screen, const Href& card, std::string_view field, std::string_view value)
{
    shownInput = {screen, card.text(), std::string(field), std::string(value)};
    SET_present(screen, Href(card).add("suggest", value));
}

void SET_showInput(const InputKind& kind, const SettingTag& row, std::string_view value)
{
    offersModeKey = row.flags & RowFlag::kText;
    const bool masked = row.flags & RowFlag::kMasked;
    Href card(masked ? "card=NETCFG_INPUT2" : "card=NETCFG_INPUT");
    card.add("title", titleOf(row.tag));
    if (!masked)
        card.add("curval", LOC_toUtf8(value));
    card.add("max", row.maxLength).add("flags", fieldFlags(row.flags));
    present(kind, card, row.entity, masked ? "" : value);
}

void SET_showNumberInput(const InputKind& kind, Phrase title, std::string_view variable, int value)
{
    offersModeKey = false;
    Href card("card=NETCFG_INPUT");
    present(kind, card.add("title", LOC_phrase(title)).add("flags", "N"), variable, std::to_string(value));
}

void SET_keepTypedInput()
{
    if (!SET_isShowing(shownInput.screen))
        return;
    WIN_editCommitPending();
    const AppRef settings = GUI_findApp(kSettingsAppName);
    for (const ListItemPtr& item : WIN_mainList().items) {
        if (item && item->owner == settings && item->name == shownInput.field)
            shownInput.typed = item->value;
    }
}

void SET_showInputAgain()
{
    SET_present(shownInput.screen, Href(shownInput.card).add("suggest", shownInput.typed));
}

std::optional<std::string> SET_typedValue(Request request)
{
    const char* value = KVL_get(request, "val");
    return value ? std::optional(GUI_unescapeValue(textHead(value, kMaxValueLength))) : std::nullopt;
}

void SET_onInputHighlighted(Request request)
{
    postInputKeys(request, offersModeKey ? KVL_text(request, "num") : "");
}

void SET_toggleInputMode(Request request)
{
    // The key's label is the mode that pressing it selects.
    const bool toLetters = KVL_text(request, "shift") == KVL_text(request, "alpha");
    SET_post(toLetters ? "event=KEY_ALPHANUM" : "event=KEY_NUM");
    postInputKeys(request, KVL_text(request, toLetters ? "num" : "alpha"));
}

std::optional<std::uint32_t> SET_parseDottedQuad(std::string_view text)
{
    constexpr int kFields = 4;
    constexpr std::size_t kMaxDigits = 3;
    if (std::ranges::count(text, '.') != kFields - 1)
        return std::nullopt;
    std::uint32_t address = 0;
    for (int i = 0; i < kFields; ++i) {
        const std::string_view digits = takeUntil(text, ".");
        const auto field = parseNumber<std::uint8_t>(digits);
        if (!field || digits.size() > kMaxDigits)
            return std::nullopt;
        address = address << 8 | *field;
    }
    return htonl(address);
}

bool SET_isDottedQuad(std::string_view text)
{
    return SET_parseDottedQuad(text).has_value();
}

std::uint32_t SET_hostAddress(std::string_view text)
{
    const std::uint32_t address = SET_parseDottedQuad(text).value_or(0);
    return address == INADDR_BROADCAST ? 0 : address;
}
