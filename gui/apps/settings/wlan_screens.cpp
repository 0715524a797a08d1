// The WLAN configuration of one profile. Unlike the network values, each value is saved as soon as it is accepted.
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/menu_position.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/value_input.h"
#include "gui/apps/settings/wlan_profiles.h"
#include "gui/locale/locale.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/draw/inline_code.h"

#include <cctype>

namespace {

constexpr unsigned kSecretText = RowFlag::kMasked | RowFlag::kText;
constexpr unsigned kSecretHex = RowFlag::kMasked | RowFlag::kHexadecimal;
constexpr int kMaxCredentialLength = 32;
constexpr int kMinPassPhraseLength = 8;
constexpr int kMaxPassPhraseLength = 63;
constexpr int kHexKeyLength = 64;

constexpr SettingTag kRows[] = {
    {Tag::WlanName, "WLANNAME", "wlanname", RowFlag::kText},
    {Tag::WlanSsid, "WLANSSID", "wlanssid", RowFlag::kText},
    {Tag::WepKey1, "KEYSTR1", "wepkey1", kSecretText},
    {Tag::WepKey2, "KEYSTR2", "wepkey2", kSecretText},
    {Tag::WepKey3, "KEYSTR3", "wepkey3", kSecretText},
    {Tag::WepKey4, "KEYSTR4", "wepkey4", kSecretText},
    {Tag::WlanUser, "WEPUSER", "wepuser", RowFlag::kText, kMaxCredentialLength},
    {Tag::WlanPassword, "WEPPASS", "weppass", kSecretText, kMaxCredentialLength},
    {Tag::WlanPassPhrase, "WEPPHRASE", "wepphrase", kSecretText, kMaxPassPhraseLength},
};

/// Which of the four WEP keys a row holds, if any.
std::optional<int> wepKeyOf(Tag tag)
{
    if (tag < Tag::WepKey1 || tag > Tag::WepKey4)
        return std::nullopt;
    return SET_tagIndex(Tag::WepKey1, tag);
}

int wepKeyLength(const WlanProfile& profile, int key)
{
    return SET_wepKeyLength(profile.wepKeys[key].bits, profile.keyStyle);
}

/// A row with the length and the alphabet that the profile's key style gives it.
SettingTag styledRow(SettingTag row, const WlanProfile& profile)
{
    if (const std::optional<int> key = wepKeyOf(row.tag)) {
        row.maxLength = wepKeyLength(profile, *key);
        row.flags = profile.keyStyle & WLAN_KEY_STYLE_WEP_ASCII ? kSecretText : kSecretHex;
    } else if (row.tag == Tag::WlanPassPhrase && (profile.keyStyle & WLAN_KEY_STYLE_PSK_HEX)) {
        row.maxLength = kHexKeyLength;
        row.flags = kSecretHex;
    }
    return row;
}

Screen inputScreen(Tag tag)
{
    if (tag == Tag::WlanName)
        return Screen::ProfileNameInput;
    return wepKeyOf(tag) ? Screen::WepKeyInput : Screen::WlanInput;
}

const char* maskedText(const char* secret)
{
    return secret[0] != '\0' ? "********" : "";
}

void appendOptions(Href& card, const WlanProfile& profile)
{
    card.addOwn("wlanmode", SET_optionLabel(kRadioModes, profile.radioMode));
    card.addOwn("secmode", SET_optionLabel(kSecurityModes, profile.securityMode));
    card.add("singleap", SET_enabledText(profile.singleAccessPoint == 1));
    card.addOwn("voicepsp", SET_optionLabel(kPowerSaveModes, profile.voicePowerSave));
    card.addOwn("keystyle", SET_optionLabel(kKeyStyles, SET_hasTextKeys(profile)));
}

/// The card hides the rows that the security mode has no use for.
void appendCredentials(Href& card, const WlanProfile& profile)
{
    const int mode = profile.securityMode;
    card.add("h1", mode != WLAN_SECURITY_OPEN_WEP && mode != WLAN_SECURITY_SHARED_WEP);
    card.add("h2", mode < WLAN_SECURITY_PLOV || mode > WLAN_SECURITY_AUTO_AKM);
    card.add("h3", mode != WLAN_SECURITY_AUTO_AKM);
    for (int key = 0; key < CFG_WEP_KEY_COUNT; ++key) {
        card.add(SET_entity("wepic", key), SET_radioIcon(key == profile.transmitKey));
        card.add(SET_entity("wepkey", key), std::string(wepKeyLength(profile, key), '*'));
    }
    card.add("user", LOC_toUtf8(fieldView(profile.userName)));
    card.add("pass", maskedText(profile.password)).add("phrase", maskedText(profile.passPhrase));
}

std::optional<Phrase> wepKeyFault(const SettingTag& row, std::string_view text)
{
    if (std::cmp_not_equal(text.size(), row.maxLength))
        return Phrase::InvalidKeyLength;
    if ((row.flags & RowFlag::kHexadecimal) && !std::ranges::all_of(text, [](unsigned char c) { return isxdigit(c); }))
        return Phrase::KeyMustBeHex;
    return std::nullopt;
}

bool isPassPhraseTooShort(const SettingTag& row, std::string_view text)
{
    if (row.flags & RowFlag::kHexadecimal)
        return text.size() < kHexKeyLength;
    return !text.empty() && text.size() < kMinPassPhraseLength;
}

void storeSsid(WlanProfile& profile, std::string_view ssid)
{
    std::ranges::fill(profile.ssid, '\0');
    profile.ssidLength = static_cast<std::int32_t>(ssid.copy(profile.ssid, sizeof profile.ssid));
}

void store(WlanProfile& profile, const SettingTag& row, std::string text)
{
    if (const std::optional<int> key = wepKeyOf(row.tag)) {
        if (row.flags & RowFlag::kHexadecimal)
            LOC_upperString(text);
        fillField(profile.wepKeys[*key].material, text);
        return;
    }
    switch (row.tag) {
    case Tag::WlanName: fillField(profile.name, text); break;
    case Tag::WlanSsid: storeSsid(profile, text); break;
    case Tag::WlanUser: fillField(profile.userName, text); break;
    case Tag::WlanPassword: fillField(profile.password, text); break;
    default: fillField(profile.passPhrase, text); break;
    }
}

/// Refuses a text and leaves the input open for another try.
void refuseTyped(Phrase reason, std::string_view text)
{
    // Posting an empty field removes its parameter, and the next try needs it.
    if (text.empty())
        KVL_putCopy(GUI_findApp(kSettingsAppName).parameters(), "val", "");
    APP_showPhrasePrompt(reason);
}

/// Puts a text into the edited profile, or tells the user why not.
bool accept(const SettingTag& row, const std::string& text)
{
    WlanProfile changed = SET_cache().wlanProfile;
    store(changed, row, text);
    if (const auto fault = wepKeyOf(row.tag) ? wepKeyFault(row, text) : std::nullopt) {
        SET_showInvalid(*fault);
    } else if (row.tag == Tag::WlanPassPhrase && isPassPhraseTooShort(row, text)) {
        refuseTyped(Phrase::MinimumLengthRequired, text);
    } else if (changed.enabled && changed.ssidLength == 0) {
        refuseTyped(Phrase::EmptySsidNotAllowed, text);
    } else {
        SET_changeCache([&changed](SettingsCache& cache) { cache.wlanProfile = changed; });
        return true;
    }
    return false;
}

}  // namespace

void SET_showWlan()
{
    SET_openShownProfile();
    const WlanProfile& profile = SET_cache().wlanProfile;
    const bool locked = SET_isShownProfileLocked();
    const std::string ssid(SET_ssidOf(profile));
    Href card("card=SETTINGS_WLANCFG");
    card.add("src", "wlan").add("lock", SET_lockIcon(locked));
    card.add("wlankeys", locked ? "wlannoeditkeys" : "wlaneditkeys");
    card.add("wepkeys", locked ? "wepnoeditkeys" : "wepeditkeys");
    // The second build shows the SSID as UTF-8; bytes that begin no character must not begin a code either.
    card.add("pname", LOC_toUtf8(fieldView(profile.name)));
    card.add("ssid", kSecondBuild ? INL_fromOutside(ssid) : LOC_toUtf8(ssid));
    appendOptions(card, profile);
    appendCredentials(card, profile);
    SET_present(Screen::Wlan, card);
}

void SET_editWlanRow(Request request)
{
    const SettingTag* row = SET_findRow(kRows, request);
    if (!SET_requireProfileUnlocked() || !row)
        return;
    SET_openShownProfile();
    const InputKind kind = {inputScreen(row->tag), "WLANVALIDATE", "wlancfginputkeys"};
    SET_showInput(kind, styledRow(*row, SET_cache().wlanProfile), SET_tagText(row->tag));
}

void SET_validateWlanRow(Request request)
{
    const SettingTag* row = SET_findRow(kRows, request);
    const std::optional<std::string> text = SET_typedValue(request);
    if (!row || !text || !SET_requireProfileUnlocked())
        return;
    SET_openShownProfile();
    if (!accept(styledRow(*row, SET_cache().wlanProfile), *text))
        return;
    SET_saveShownProfile();
    if (SET_isShowing(Screen::WepKeyInput))
        SET_dropMenuPos();  // The list of key sizes is passed over.
    SET_returnTo(SET_isShowing(Screen::ProfileNameInput) ? SET_showProfileMenu : SET_showWlan);
}

void SET_saveWlan(Request request)
{
    const char* primary = KVL_get(request, "primary");
    const std::optional<int> key = SET_parseIndex(textView(primary), CFG_WEP_KEY_COUNT);
    if (!SET_requireProfileUnlocked() || (primary && !key))
        return;
    SET_openShownProfile();
    if (key)
        SET_changeCache([&key](SettingsCache& cache) { cache.wlanProfile.transmitKey = *key; });
    SET_applyWlanListChoices(request);
    SET_saveShownProfile();
    if (key)
        SET_showAgain(SET_showWlan);
    else
        SET_returnTo(SET_showProfileMenu);
}
