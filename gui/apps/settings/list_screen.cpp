// The one screen that shows every list of choices. A pick changes the settings cache; Save writes it.
#include "gui/app_hooks.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/wlan_profiles.h"
#include "gui/locale/phrase_text.h"

#include <algorithm>

namespace {

/// Which record a list changes, and so who may open and save it.
enum class Subject { Profiles, Phone, Usb, Wlan };

struct ChoiceList {
    std::string_view source;  ///< the "src" that opens it
    Subject subject;
    Phrase name;
    Phrase prompt;  ///< Phrase::SelectPrefix is followed by the name.
    OptionList options;
    int (*value)();
    void (*choose)(int value);
    ShowScreen parent;
};

constexpr std::string_view kProfileList = "netpro";
constexpr std::string_view kAlertList = "alertpt";
constexpr std::string_view kRingOutputList = "ringout";
constexpr std::string_view kWepKeyList = "wepkeylen";

struct ListState {
    const ChoiceList* list;  ///< Null for a list that nobody knows, which has no lines.
    int wepKey;
} shown;

template <auto Record, auto Field>
int valueOf()
{
    return SET_cache().*Record.*Field;
}

template <auto Record, auto Field>
void store(int value)
{
    SET_changeCache([value](SettingsCache& cache) {
        auto& field = cache.*Record.*Field;
        field = static_cast<std::remove_reference_t<decltype(field)>>(value);
    });
}

template <auto Field>
constexpr ChoiceList phoneList(std::string_view source, Phrase name, OptionList options, ShowScreen parent,
                               Phrase prompt = Phrase::SelectPrefix)
{
    constexpr auto kRecord = &SettingsCache::mode;
    return {source, Subject::Phone, name, prompt, options, valueOf<kRecord, Field>, store<kRecord, Field>, parent};
}

constexpr ChoiceList wlanList(std::string_view source, Phrase name, OptionList options, int (*value)(),
                              void (*choose)(int))
{
    return {source, Subject::Wlan, name, Phrase::SelectWlanSetting, options, value, choose, SET_showWlan};
}

template <auto Field>
constexpr ChoiceList wlanList(std::string_view source, Phrase name, OptionList options)
{
    constexpr auto kRecord = &SettingsCache::wlanProfile;
    return wlanList(source, name, options, valueOf<kRecord, Field>, store<kRecord, Field>);
}

/// Vibrate-only and silent are flags of their own, so that the pattern is still there when they end.
void chooseAlertPattern(int pattern)
{
    SET_changeCache([pattern](SettingsCache& cache) {
        cache.mode.vibrateMode = pattern == ALERT_VIBRATE_ONLY;
        cache.mode.silentMode = pattern == ALERT_SILENT;
        if (pattern != ALERT_VIBRATE_ONLY && pattern != ALERT_SILENT)
            cache.mode.alertPattern = static_cast<std::uint16_t>(pattern);
    });
}

constexpr ChoiceList kLists[] = {
    {kProfileList,
     Subject::Profiles,
     Phrase::NetworkProfiles,
     Phrase::SelectNetworkProfiles,
     {},
     nullptr,
     nullptr,
     SET_showMainMenu},
    {"timeout", Subject::Phone, Phrase::DisplayTimeout, Phrase::SelectPrefix, kDisplayTimeouts, SET_displayTimeout,
     store<&SettingsCache::mode, &GlobalModeSettings::screenSaverTimeout>, SET_showDisplay},
    phoneList<&GlobalModeSettings::ledIndicatorOff>("indicator", Phrase::LedCoverageIndicator, kLedIndicatorOff,
                                                    SET_showDisplay),
    phoneList<&GlobalModeSettings::anyKeyAnswer>("keyanswer", Phrase::AnyKeyAnswer, kEnableFirst, SET_showKeypad),
    phoneList<&GlobalModeSettings::keypadTone>("keytone", Phrase::KeypadTone, kKeypadTones, SET_showKeypad,
                                               Phrase::SelectVolumeLevel),
    {kAlertList, Subject::Phone, Phrase::AlertPattern, Phrase::SelectPrefix, kAlertPatterns, SET_alertPattern,
     chooseAlertPattern, SET_showSound},
    {kRingOutputList, Subject::Phone, Phrase::RingOutput, Phrase::SelectPrefix, kRingOutputs, SET_ringOutput,
     SET_setRingOutput, SET_showSound},
    {"usbdhcp", Subject::Usb, Phrase::UsbSetting, Phrase::DhcpEnableDisable, kEnableFirst,
     []() -> int { return !SET_cache().usb.useStaticAddress; },
     [](int dhcp) { SET_changeCache([dhcp](SettingsCache& cache) { cache.usb.useStaticAddress = !dhcp; }); },
     SET_dropUsbEdits},
    wlanList<&WlanProfile::radioMode>("wlanmode", Phrase::WlanMode, kRadioModes),
    wlanList<&WlanProfile::securityMode>("secmode", Phrase::SecurityMode, kSecurityModes),
    wlanList<&WlanProfile::singleAccessPoint>("singleap", Phrase::SingleAccessPoint, kDisableFirst),
    wlanList<&WlanProfile::voicePowerSave>("voicepsp", Phrase::CallPowerSaveMode, kPowerSaveModes),
    wlanList(
        "keystyle", Phrase::KeyStyle, kKeyStyles, []() -> int { return SET_hasTextKeys(SET_cache().wlanProfile); },
        [](int text) { SET_changeCache([text](SettingsCache& cache) { SET_setTextKeys(cache.wlanProfile, text); }); }),
    wlanList(
        kWepKeyList, Phrase::WepKey, kWepKeySizes, [] { return SET_cache().wlanProfile.wepKeys[shown.wepKey].bits; },
        [](int bits) {
            SET_changeCache([bits](SettingsCache& cache) { cache.wlanProfile.wepKeys[shown.wepKey].bits = bits; });
        }),
};

const ChoiceList* findList(std::string_view source)
{
    const auto* list = std::ranges::find(kLists, source, &ChoiceList::source);
    return list != std::end(kLists) ? list : nullptr;
}

const ChoiceList* listOnScreen()
{
    return SET_isShowing(Screen::List) ? shown.list : nullptr;
}

OptionList optionsOf(const ChoiceList& list)
{
    return list.source == kRingOutputList ? SET_ringOutputOptions() : list.options;
}

bool requirePermission(const ChoiceList& list)
{
    switch (list.subject) {
    case Subject::Profiles: return SET_requireAccess();
    case Subject::Usb: return SET_requireUnlocked();
    case Subject::Wlan: return SET_requireProfileUnlocked();
    case Subject::Phone: break;
    }
    return true;
}

void appendList(Href& card, const ChoiceList& list)
{
    const std::string name = LOC_phrase(list.name);
    card.add("src", list.source).add("listname", name);
    if (list.source == kWepKeyList)
        card.append(" " + std::to_string(shown.wepKey + 1));
    card.add("listpro", LOC_phrase(list.prompt));
    if (list.prompt == Phrase::SelectPrefix)
        card.append(name);
    if (list.subject == Subject::Profiles)
        SET_appendProfileList(card);
    else
        SET_appendOptionList(card, optionsOf(list), list.value());
}

void open(const ChoiceList* list)
{
    if (list && !requirePermission(*list))
        return;
    shown.list = list;
    SET_showList();
}

/// Gives a list's setting the option whose index a text holds. Returns whether there is such an option.
bool chooseOption(const ChoiceList& list, std::string_view indexText)
{
    const OptionList options = optionsOf(list);
    const std::optional<int> index = SET_parseIndex(indexText, options.size());
    if (index)
        list.choose(options[*index].value);
    return index.has_value();
}

void savePhoneList(const ChoiceList& list)
{
    const GlobalModeSettings& mode = SET_cache().mode;
    // Whoever chooses to be rung wants to hear it.
    if (list.source == kAlertList && mode.ringVolume == 0 && !mode.vibrateMode && !mode.silentMode)
        SET_changeCache([](SettingsCache& cache) { cache.mode.ringVolume = 1; });
    if (list.source == kRingOutputList && optionsOf(list).size() == 1)
        list.choose(RING_OUTPUT_SPEAKER);
    SET_saveModeSettings();
    if (list.source == kAlertList)
        BAS_showStatusBar();
}

void saveList(const ChoiceList& list)
{
    if (list.subject == Subject::Phone)
        savePhoneList(list);
    else if (list.subject == Subject::Usb)
        SET_saveUsb();
    else if (requirePermission(list))
        SET_saveShownProfile();
}

void pickOption(const ChoiceList& list, Request request)
{
    if (!requirePermission(list) || !chooseOption(list, KVL_text(request, "sel")))
        return;
    const bool save = KVL_text(request, "reason") == "save";
    if (save)
        saveList(list);
    if (save && list.source == kWepKeyList)
        SET_post(Href("event=WLANEDIT").add("var", SET_entity("KEYSTR", shown.wepKey + 1)).add("reason", "edit"));
    else
        SET_showAgain(SET_showList);
}

std::optional<int> requestedProfile(Request request)
{
    return SET_isProfileListShown() ? SET_parseIndex(KVL_text(request, "sel"), CFG_PROFILE_COUNT) : std::nullopt;
}

}  // namespace

bool SET_isProfileListShown()
{
    return listOnScreen() && shown.list->subject == Subject::Profiles;
}

bool SET_isWlanListShown()
{
    return listOnScreen() && shown.list->subject == Subject::Wlan;
}

void SET_showList()
{
    Href card("card=LISTSELECT");
    if (shown.list)
        appendList(card, *shown.list);
    SET_present(Screen::List, card, shown.list == findList(kWepKeyList) ? "listselkeys2" : "listselkeys");
}

void SET_showProfileList()
{
    open(findList(kProfileList));
}

void SET_showWepKeySizes()
{
    open(findList(kWepKeyList));
}

void SET_openList(Request request)
{
    if (const char* number = KVL_get(request, "no")) {
        const std::optional<int> key = SET_parseIndex(number, CFG_WEP_KEY_COUNT);
        if (!key)
            return;
        shown.wepKey = *key;
    }
    const char* source = KVL_get(request, "src");
    const ChoiceList* list = source ? findList(source) : shown.list;
    if (list && list->subject == Subject::Wlan)
        SET_openShownProfile();
    open(list);
}

void SET_onListHighlight(Request request)
{
    if (const std::optional<int> profile = requestedProfile(request))
        SET_postProfileListKeys(*profile);
}

void SET_pickListLine(Request request)
{
    if (const std::optional<int> profile = requestedProfile(request))
        SET_pickProfile(*profile, KVL_text(request, "reason"));
    else if (const ChoiceList* list = listOnScreen())
        pickOption(*list, request);
}

void SET_leaveList(bool save)
{
    if (SET_isProfileListShown()) {
        SET_leaveProfileList(save);
    } else if (shown.list) {
        if (save)
            saveList(*shown.list);
        SET_returnTo(shown.list->parent);
    }
}

void SET_applyWlanListChoices(Request request)
{
    for (const ChoiceList& list : kLists) {
        const std::string name(list.source == "wlanmode" ? "mode" : list.source);
        if (list.subject == Subject::Wlan)
            chooseOption(list, KVL_text(request, name.c_str()));
    }
}
