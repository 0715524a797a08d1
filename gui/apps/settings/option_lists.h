// The choices that the settings offer, as tables of value and label.
#pragma once

#include "gui/runtime/href.h"
#include "lib5183/config_records.h"

#include <span>
#include <string_view>

struct OptionEntry {
    int value;
    std::string_view label;  ///< The program's own text; it may hold phrase keys.
};

using OptionList = std::span<const OptionEntry>;

inline constexpr OptionEntry kDisplayTimeouts[] = {
    {10, "10 __Seconds;"}, {30, "30 __Seconds;"}, {60, "1 __Minute;"}, {120, "2 __Minutes;"}};
inline constexpr OptionEntry kLedIndicatorOff[] = {{0, "__Enable;"}, {1, "__Disable;"}};
inline constexpr OptionEntry kEnableFirst[] = {{1, "__Enable;"}, {0, "__Disable;"}};
inline constexpr OptionEntry kDisableFirst[] = {{0, "__Disable;"}, {1, "__Enable;"}};
/// The two states of a profile's enabled word. The profile list shows them as check boxes instead.
inline constexpr OptionEntry kProfileEnable[] = {{0, "__Disabled;"}, {1, "__Enabled;"}};
inline constexpr OptionEntry kKeypadTones[] = {
    {KEYPAD_TONE_OFF, "__Disable;"}, {KEYPAD_TONE_NORMAL, "__Normal;"}, {KEYPAD_TONE_LOUD, "__Loud;"}};
inline constexpr OptionEntry kAlertPatterns[] = {
    {ALERT_RING_ONLY, "__Ring Only;"},
    {ALERT_VIBRATE_ONLY, "__Vibrate Only;"},
    {ALERT_SILENT, "__Silent;"},
    {ALERT_VIBRATE_THEN_RING, "__Vibrate, Then Ring;"},
    {ALERT_VIBRATE_AND_RING, "__Vibrate and Ring;"},
};
inline constexpr OptionEntry kRingOutputs[] = {
    {RING_OUTPUT_SPEAKER, "__Speaker;"},
    {RING_OUTPUT_HEADSET, "__Headset;"},
    {RING_OUTPUT_SPEAKER_AND_HEADSET, "__Speaker and Headset;"},
};
inline constexpr OptionEntry kRadioModes[] = {
    {WLAN_RADIO_BG, "__802.11b/g;"},  {WLAN_RADIO_A, "__802.11a;"},           {WLAN_RADIO_AUTO_BG, "__Auto-b/g;"},
    {WLAN_RADIO_AUTO_A, "__Auto-a;"}, {WLAN_RADIO_AUTO_RSSI, "__Auto-RSSI;"},
};
inline constexpr OptionEntry kSecurityModes[] = {
    {WLAN_SECURITY_OPEN, "__Open;"},
    {WLAN_SECURITY_OPEN_WEP, "__Open+WEP;"},
    {WLAN_SECURITY_SHARED_WEP, "__Shared+WEP;"},
    {WLAN_SECURITY_PLOV, "__PLOV;"},
    {WLAN_SECURITY_EAP_FAST, "__EAP-FAST;"},
    {WLAN_SECURITY_AUTO_AKM, "__Auto (AKM);"},
};
inline constexpr OptionEntry kPowerSaveModes[] = {{WLAN_POWER_SAVE_UAPSD, "__U-APSD/PS-Poll;"},
                                                  {WLAN_POWER_SAVE_NONE, "__None;"}};
inline constexpr OptionEntry kWepKeySizes[] = {{WLAN_WEP_40_BITS, "__40 Bits;"}, {WLAN_WEP_128_BITS, "__128 Bits;"}};
/// The value says whether keys are typed as text.
inline constexpr OptionEntry kKeyStyles[] = {{0, "__HEX;"}, {1, "__ASCII;"}};

/// The index of the option with a value; else of the one with the largest positive value below it; else 0.
int SET_optionIndexOf(OptionList list, int value);

/// The label of that option.
std::string_view SET_optionLabel(OptionList list, int value);

/// Adds a radio button and a label for each option, and highlights the one that stands for `value`.
void SET_appendOptionList(Href& card, OptionList list, int value);
