// Which settings screen is shown, and how a screen is put up so that going back finds the line it was opened from.
#pragma once

#include "gui/locale/phrase_ids.h"
#include "gui/markup/application.h"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

enum class Screen : std::uint8_t {
    None = 0,
    Root = 1,  ///< the main menu, with Back leaving the application
    MainMenu = 2,
    Rings = 3,
    Volumes = 4,
    Brightness = 5,
    LineRings = 6,
    RingChoice = 7,
    RingApply = 8,
    Volume = 9,
    AutoLock = 10,
    Network = 11,
    Wlan = 12,
    StatusMenu = 13,
    StatusMessages = 14,
    NetworkStatistics = 15,
    CallStatistics = 16,
    ModelInfo = 17,
    FirmwareVersions = 18,
    ProfileMenu = 20,
    DeviceMenu = 22,
    ServerInfo = 23,
    NetworkInfo = 24,
    WlanInfo = 25,
    HttpInfo = 26,
    LocaleInfo = 27,
    SecurityInfo = 28,
    QosInfo = 29,
    Security = 30,
    LscInput = 32,
    TrustList = 33,
    CtlFile = 34,
    Usb = 35,
    PhoneMenu = 36,
    Sound = 37,
    Display = 38,
    Keypad = 39,
    NetworkInput = 40,
    WlanInput = 41,
    WepKeyInput = 43,
    ProfileNameInput = 44,
    UsbInput = 45,
    NumberInput = 46,
    Survey = 47,
    SurveyDetail = 48,
    List = 49,
};

struct SettingsAppState {
    std::atomic<Screen> screen;  ///< The keypad thread reads it too.
    bool returning;              ///< The next screen restores a remembered line instead of remembering one.
    bool unlocked;
};

/// What an event's handler is given.
using Request = const KeyValueList*;

/// Puts up one screen.
using ShowScreen = void (*)();

constexpr std::string_view kSettingsAppName = "settings";

/// The one state of the application.
SettingsAppState& SET_state();

/// Whether a screen is the current one.
bool SET_isShowing(Screen screen);

/// Posts a card or an event to the application in the foreground.
void SET_post(std::string_view href);

/// Posts a screen's card and, if it has one, its key card. Posting the current screen again only refreshes it.
void SET_present(Screen screen, std::string_view card, std::string_view keysCard = {});

/// Restores a remembered line when returning, and otherwise remembers the line that is being left.
void SET_trackMenuPos();

/// Shows the screen that the current one was opened from, on the line it was left at.
void SET_returnTo(ShowScreen show);

/// Shows the current screen again after an action on it, on the same line.
void SET_showAgain(ShowScreen show);

/// Shows why an input was refused; the card goes back by itself.
void SET_showInvalid(Phrase reason);

/// Asks the browser to end the application.
void SET_leave();

/// The name of a card's numbered entity: ("n", 2) gives "n2".
std::string SET_entity(std::string_view stem, std::size_t number);

/// The picture of a radio button.
const char* SET_radioIcon(bool selected);

/// The picture of a check box.
const char* SET_checkIcon(bool checked);

/// "Enabled" or "Disabled".
std::string SET_enabledText(bool enabled);

/// " YES" or " NO".
std::string SET_yesNoText(bool yes);

/// The index that a text gives, if it is a number below `count`.
std::optional<int> SET_parseIndex(std::string_view text, std::size_t count);
