// The tree of the settings screens: how each is put up again, and where Back leads from it.
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/value_input.h"

#include <algorithm>

namespace {

struct ScreenEntry {
    Screen screen;
    ShowScreen show;
    void (*leave)(bool save);
};

/// The way out of a screen that has nothing to save.
template <ShowScreen Parent>
void backTo(bool)
{
    SET_returnTo(Parent);
}

constexpr ScreenEntry kScreens[] = {
    {Screen::Root, SET_showMainMenu, [](bool) { SET_leave(); }},
    {Screen::MainMenu, SET_showMainMenu, backTo<SET_showMainMenu>},
    {Screen::List, SET_showList, SET_leaveList},

    {Screen::PhoneMenu, SET_showPhoneMenu, backTo<SET_showMainMenu>},
    {Screen::Sound, SET_showSound, backTo<SET_showPhoneMenu>},
    {Screen::Rings, SET_showRings, backTo<SET_showSound>},
    {Screen::LineRings, SET_showLineRings, backTo<SET_showRings>},
    {Screen::RingChoice, SET_showRingChoice, SET_leaveRingChoice},
    {Screen::RingApply, SET_showRingApply, SET_leaveRingApply},
    {Screen::Volumes, SET_showVolumes, backTo<SET_showSound>},
    {Screen::Volume, SET_showVolume, SET_leaveVolume},
    {Screen::Display, SET_showDisplay, backTo<SET_showPhoneMenu>},
    {Screen::Brightness, SET_showBrightness, SET_leaveBrightness},
    {Screen::Keypad, SET_showKeypad, backTo<SET_showPhoneMenu>},
    {Screen::AutoLock, SET_showAutoLock, SET_leaveAutoLock},
    {Screen::NumberInput, SET_showInputAgain, backTo<SET_showPhoneMenu>},

    {Screen::ProfileMenu, SET_showProfileMenu, backTo<SET_showProfileList>},
    {Screen::ProfileNameInput, SET_showInputAgain, backTo<SET_showProfileMenu>},
    {Screen::Network, SET_showNetwork, SET_leaveNetwork},
    {Screen::NetworkInput, SET_showInputAgain, backTo<SET_showNetwork>},
    {Screen::Wlan, SET_showWlan, SET_leaveNetwork},
    {Screen::WlanInput, SET_showInputAgain, backTo<SET_showWlan>},
    {Screen::WepKeyInput, SET_showInputAgain, backTo<SET_showWepKeySizes>},
    {Screen::Usb, SET_showUsb, SET_leaveUsb},
    {Screen::UsbInput, SET_showInputAgain, backTo<SET_dropUsbEdits>},

    {Screen::Security, SET_showSecurity, backTo<SET_showMainMenu>},
    {Screen::LscInput, SET_showInputAgain, backTo<SET_showSecurity>},
    {Screen::TrustList, SET_showTrustList, backTo<SET_showSecurity>},
    {Screen::CtlFile, SET_showCtlFile, backTo<SET_showSecurity>},

    {Screen::DeviceMenu, SET_showDeviceMenu, backTo<SET_showMainMenu>},
    {Screen::ServerInfo, SET_showServerInfo, backTo<SET_showDeviceMenu>},
    {Screen::NetworkInfo, SET_showNetworkInfo, backTo<SET_showDeviceMenu>},
    {Screen::WlanInfo, SET_showWlanInfo, backTo<SET_showDeviceMenu>},
    {Screen::HttpInfo, SET_showHttpInfo, backTo<SET_showDeviceMenu>},
    {Screen::LocaleInfo, SET_showLocaleInfo, backTo<SET_showDeviceMenu>},
    {Screen::SecurityInfo, SET_showSecurityInfo, backTo<SET_showDeviceMenu>},
    {Screen::QosInfo, SET_showQosInfo, backTo<SET_showDeviceMenu>},
    {Screen::ModelInfo, SET_showModelInfo, backTo<SET_showMainMenu>},

    {Screen::StatusMenu, SET_showStatusMenu, backTo<SET_showMainMenu>},
    {Screen::StatusMessages, SET_showStatusMessages, SET_leaveStatusPage},
    {Screen::NetworkStatistics, SET_showNetworkStatistics, SET_leaveStatusPage},
    {Screen::CallStatistics, SET_showCallStatistics, SET_leaveStatusPage},
    {Screen::FirmwareVersions, SET_showFirmwareVersions, backTo<SET_showStatusMenu>},
    {Screen::Survey, SET_showSurvey, backTo<SET_showStatusMenu>},
    {Screen::SurveyDetail, SET_showSurveyDetail, backTo<SET_showSurvey>},
};

const ScreenEntry* currentEntry()
{
    const auto* entry = std::ranges::find(kScreens, SET_state().screen.load(), &ScreenEntry::screen);
    return entry != std::end(kScreens) ? entry : nullptr;
}

}  // namespace

void SET_goBack(Request request)
{
    const std::string_view reason = KVL_text(request, "reason");
    if (const ScreenEntry* entry = currentEntry())
        entry->leave(reason == "save" || reason == "select");
}

void SET_showCurrentScreen()
{
    if (const ScreenEntry* entry = currentEntry())
        entry->show();
}
