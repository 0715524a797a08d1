// The phone settings menu with its sound, display and keypad pages, and the automatic keypad lock.
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/value_input.h"
#include "gui/locale/phrase_text.h"

namespace {

// Must stay in ascending order, because autoLockOption searches it by halves. 0 stands for no
// automatic lock.
constexpr std::uint16_t kAutoLockSeconds[] = {0, 15, 30, 60};

/// The part of the ring output word that these screens own; the other bytes are kept as the record has them.
constexpr std::int32_t kRingOutputByte = 0xFF;

/// The option chosen on the automatic-lock screen and not yet saved.
std::size_t pendingAutoLock = 0;

/// The first option that is at least as long as `seconds`, or else the longest.
std::size_t autoLockOption(int seconds)
{
    // 20 finds 30 seconds at index 2. For 90 the search ends past the table at index 4, and the
    // limit brings it back to index 3, 60 seconds.
    const auto* option = std::ranges::lower_bound(kAutoLockSeconds, seconds);
    return std::min<std::size_t>(option - kAutoLockSeconds, std::size(kAutoLockSeconds) - 1);
}

// The words for a choice in the list, where 0 reads as the action "Disable". The index must lie
// within kAutoLockSeconds.
std::string SET_formatOptionPhrase(std::size_t option)
{
    const int seconds = kAutoLockSeconds[option];
    return seconds == 0 ? LOC_phrase(Phrase::Disable) : LOC_phrase(Phrase::SecondsCount, seconds);
}

// The words for the state now in force, where 0 reads as "Disabled". Other times are shown as the
// option they round up to.
std::string SET_timeoutOptionLabel(int seconds)
{
    return seconds == 0 ? SET_enabledText(false) : SET_formatOptionPhrase(autoLockOption(seconds));
}

/// Each page shows what is saved, which also drops the edits of a screen that was cancelled.
const GlobalModeSettings& savedModeSettings()
{
    SET_reloadModeSettings();
    return SET_cache().mode;
}

}  // namespace

OptionList SET_ringOutputOptions()
{
    // With this locale only the first entry, the speaker, is offered. A stored headset setting
    // then shows as the speaker too, since SET_optionIndexOf falls back to index 0.
    const bool speakerOnly = fieldView(SET_cache().ui.networkLocaleName).find("Australia") != std::string_view::npos;
    return speakerOnly ? OptionList(kRingOutputs).first(1) : kRingOutputs;
}

int SET_ringOutput()
{
    return SET_cache().mode.ringOutput & kRingOutputByte;
}

void SET_setRingOutput(int output)
{
    SET_changeCache([output](SettingsCache& cache) {
        std::int32_t& field = cache.mode.ringOutput;
        // Replaces the low byte and keeps the rest: 0x1201 with output 2 becomes 0x1202.
        field = (field & ~kRingOutputByte) | (output & kRingOutputByte);
    });
}

int SET_alertPattern()
{
    // Vibrate mode outranks silent mode, and both outrank the stored pattern, which counts only
    // when neither is set.
    const GlobalModeSettings& mode = SET_cache().mode;
    if (mode.vibrateMode)
        return ALERT_VIBRATE_ONLY;
    return mode.silentMode ? int{ALERT_SILENT} : mode.alertPattern;
}

int SET_displayTimeout()
{
    const int seconds = SET_cache().mode.screenSaverTimeout;
    // A stored 0 stands for the longest timeout, not for a timeout that is off.
    return seconds == 0 ? CFG_MAX_TIMEOUT_SECONDS : seconds;
}

bool SET_isPhoneSetScreen()
{
    return SET_isShowing(Screen::PhoneMenu);
}

void SET_showPhoneMenu()
{
    SET_withdrawFactoryReset();
    SET_present(Screen::PhoneMenu, "card=PHONESET_MENU");
}

void SET_showSound()
{
    SET_reloadModeSettings();
    SET_present(Screen::Sound, Href("card=SOUNDSET_MENU")
                                   .addOwn("alert", SET_optionLabel(kAlertPatterns, SET_alertPattern()))
                                   .addOwn("ringout", SET_optionLabel(SET_ringOutputOptions(), SET_ringOutput())));
}

void SET_showDisplay()
{
    const GlobalModeSettings& mode = savedModeSettings();
    Href card("card=DISPLAYSET_MENU");
    // Off is stored as a value above the maximum. It has to be caught here, because
    // SET_optionLabel would otherwise show it as the longest option.
    if (mode.screenSaverTimeout > CFG_MAX_TIMEOUT_SECONDS)
        card.add("timeout", SET_enabledText(false));
    else
        card.addOwn("timeout", SET_optionLabel(kDisplayTimeouts, SET_displayTimeout()));
    // The stored word is inverted: 1 means that the indicator is off, and any other value shows as
    // enabled.
    SET_present(Screen::Display, card.add("indicator", SET_enabledText(mode.ledIndicatorOff != 1)));
}

void SET_showKeypad()
{
    const GlobalModeSettings& mode = savedModeSettings();
    Href card("card=KEYPADSET_MENU");
    card.add("keyanswer", SET_enabledText(mode.anyKeyAnswer == 1));
    card.add("autolockopt", SET_timeoutOptionLabel(mode.keypadLockTimeout));
    // Handled apart because the option's own label is the action "Disable", while this page shows
    // a state.
    if (mode.keypadTone == KEYPAD_TONE_OFF)
        card.add("keytone", SET_enabledText(false));
    else
        card.addOwn("keytone", SET_optionLabel(kKeypadTones, mode.keypadTone));
    SET_present(Screen::Keypad, card);
}

void SET_showAutoLock()
{
    // Only arriving from another screen takes the saved time. A redraw after a selection finds
    // this screen current and keeps the choice, so the test has to come before SET_present changes
    // the current screen.
    if (!SET_isShowing(Screen::AutoLock))
        pendingAutoLock = autoLockOption(SET_cache().mode.keypadLockTimeout);
    Href card("card=SETTINGS_AUTO_LOCK");
    for (std::size_t i = 0; i < std::size(kAutoLockSeconds); ++i) {
        card.add(SET_entity("src", i), kAutoLockSeconds[i]).add(SET_entity("txt", i), SET_formatOptionPhrase(i));
        card.add(SET_entity("i", i), SET_radioIcon(i == pendingAutoLock));
    }
    SET_present(Screen::AutoLock, card.add("hilite", static_cast<int>(pendingAutoLock) + 1));
}

void SET_selectAutoLock(Request request)
{
    const std::optional<int> seconds = parseNumber(KVL_text(request, "src"));
    // A late request from another screen must not change the pending choice.
    if (!seconds || !SET_isShowing(Screen::AutoLock))
        return;
    // The request carries seconds, not an index, so a number that is not in the table also picks
    // an option: 20 selects 30 seconds.
    pendingAutoLock = autoLockOption(*seconds);
    SET_showAgain(SET_showAutoLock);
}

void SET_leaveAutoLock(bool save)
{
    if (save) {
        // Saving has to come before the return, since SET_showKeypad reloads the saved settings.
        // Without a save the choice is simply left behind, and the next visit sets it anew.
        SET_changeCache([](SettingsCache& cache) { cache.mode.keypadLockTimeout = kAutoLockSeconds[pendingAutoLock]; });
        SET_saveModeSettings();
    }
    SET_returnTo(SET_showKeypad);
}

void SET_editDisplayTimeout(Request request)
{
    constexpr InputKind kInput = {Screen::NumberInput, "VARSUBMIT", "varinputkeys"};
    // Offers the stored number itself, so a timeout that is not among kDisplayTimeouts is shown
    // unrounded.
    SET_showNumberInput(kInput, Phrase::DisplayTimeout, KVL_text(request, "var"), SET_cache().mode.screenSaverTimeout);
}

void SET_submitDisplayTimeout(Request request)
{
    const std::optional<std::string> value = SET_typedValue(request);
    // Without a typed value nothing is stored and the input stays up.
    if (!value)
        return;
    const auto seconds = static_cast<std::uint16_t>(leadingNumber(*value));
    SET_changeCache([seconds](SettingsCache& cache) { cache.mode.screenSaverTimeout = seconds; });
    SET_saveModeSettings();
    SET_returnTo(SET_showPhoneMenu);
}

void SET_savePhoneSettings()
{
    // Must precede the return to the main menu, so that the cached mode settings are written
    // before the screen changes.
    SET_saveModeSettings();
    SET_returnTo(SET_showMainMenu);
}
