#include "gui/apps/settings/settings_app.h"

#include "base/text.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/idle/idle_screen.h"
#include "gui/apps/settings/menu_position.h"
#include "gui/apps/settings/network_values.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/value_input.h"
#include "gui/markup/browser.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/windows/main_list.h"
#include "lib5183/call_events.h"

namespace {

struct LifeCycle {
    bool running;
    bool busy;
    bool suspended;  ///< Stays set after a resume, until the application ends.
    bool callStatisticsRequested;
    int lineAtSuspend;
} life;

void start()
{
    SET_loadSettingsCache();
    RING_loadRingLists();
    life.running = life.busy = true;
    life.suspended = false;
    SET_showMainMenu();
    if (APP_getSettingsAccess() == SETTINGS_ACCESS_HIDDEN) {
        APP_setReleasedByKey(true);
        SET_leave();
    } else {
        GUI_postMenuPosition(1);
    }
}

void suspend()
{
    life.suspended = true;
    life.busy = false;
    // Not on the menu-position stack, which the call logs empty when they open.
    life.lineAtSuspend = WIN_listHighlight();
    SET_keepTypedInput();
    SET_withdrawFactoryReset();
}

void resume()
{
    if (APP_isReleasedByKey()) {
        APP_setReleasedByKey(false);
        SET_leave();
        return;
    }
    const Screen screen = SET_state().screen;
    const int line = life.busy ? WIN_listHighlight() : life.lineAtSuspend;
    life.busy = true;
    SET_showCurrentScreen();
    if (SET_isShowing(screen))
        GUI_postMenuPosition(line);
}

void finish()
{
    SET_reloadModeSettings();
    SET_endBrightnessPreview();
    SET_withdrawFactoryReset();
    SET_state().screen = Screen::None;
    SET_state().unlocked = false;
    life = {};
    APP_setReleasedByKey(false);
    SET_posStackReset();
    APP_requestGuiRefresh();
}

/// Returns what call signalling answered to the event.
int leaveFor(const char* callEvent)
{
    SET_leave();
    return SK_handleEvent(callEvent, nullptr);
}

void saveConfiguration(Request request)
{
    const std::string_view source = KVL_text(request, "src");
    if (source == "wlan")
        SET_saveWlan(request);
    else if (source == "usb")
        SET_leaveUsb(true);
    else
        SET_saveNetwork();
}

void afterInput(Request request)
{
    const bool takesInput = SET_isShowing(Screen::Root) || SET_isShowing(Screen::MainMenu) ||
                            SET_isShowing(Screen::Network) || SET_isShowing(Screen::Wlan) ||
                            SET_isShowing(Screen::Security);
    if (takesInput && KVL_get(request, "var") && KVL_get(request, "val"))
        SET_returnTo(SET_showCurrentScreen);
}

/// The handler that calls a function with fixed arguments, whatever the request holds.
template <auto Action, auto... Arguments>
void call(Request)
{
    Action(Arguments...);
}

/// For a screen that is refreshed unasked. A refresh that was already queued when the user left must not bring it back.
template <Screen Refreshed, auto Open>
void openOrRefresh(Request request)
{
    const bool isRefresh = KVL_get(request, "rep") || leadingNumber(KVL_text(request, "repeat")) != 0;
    if (!isRefresh || SET_isShowing(Refreshed))
        Open(request);
}

using Handler = void (*)(Request);
using Event = EventHandlerEntry<Handler>;

/// Acted on, and then left for the other dispatchers to see.
constexpr Event kSharedEvents[] = {
    {"PAGE_UP", call<SET_turnStatisticsPage, -1>},
    {"PAGE_DOWN", call<SET_turnStatisticsPage, +1>},
    {"HILITE_VAL", SET_onInputHighlighted},
    {"TOGGLE", SET_toggleInputMode},
};

constexpr Event kEvents[] = {
    {"APP_INIT", call<start>},
    {"APP_SUSPEND", call<suspend>},
    {"APP_RESUME", call<resume>},
    {"APP_EXIT", call<finish>},
    {"KEY_ONHOOK", call<SET_leave>},
    {"MESSAGES", [](Request) { leaveFor("CALLVM"); }},
    {"SETTINGS", call<SET_showMainMenu>},
    {"BACK", SET_goBack},
    {"INPUT", afterInput},
    {"LDK_UNLOCK", call<SET_toggleLock>},

    {"LISTSELECT", SET_openList},
    {"SETCURSEL", SET_onListHighlight},
    {"LIST_SELECT", SET_pickListLine},

    {"PHONESET", call<SET_showPhoneMenu>},
    {"SOUND_SET", call<SET_showSound>},
    {"DISPLAY_SET", call<SET_showDisplay>},
    {"KEYPAD_SET", call<SET_showKeypad>},
    {"AUTO_LOCK", call<SET_showAutoLock>},
    {"AUTOLOCK_SELECT", SET_selectAutoLock},
    {"VAREDIT", SET_editDisplayTimeout},
    {"VARSUBMIT", SET_submitDisplayTimeout},
    {"NVSAVE", call<SET_savePhoneSettings>},
    {"VOLUMES", call<SET_showVolumes>},
    {"RINGVOL", SET_openVolume},
    {"VOL_UP", call<SET_stepVolume, +1>},
    {"VOL_DOWN", call<SET_stepVolume, -1>},
    {"BRIGHTNESS", call<SET_showBrightness>},
    {"BRI_UP", call<SET_stepBrightness, +1>},
    {"BRI_DOWN", call<SET_stepBrightness, -1>},
    {"RINGS", call<SET_showRings>},
    {"CUR_RINGTONE", call<SET_showLineRings>},
    {"SEL_RINGTONE", SET_openRingChoice},
    {"RING_SELECT", SET_selectRing},
    {"SET_RINGLINE", SET_toggleRingLine},
    {"DEFAULT_RING", call<SET_restoreDefaultRing>},

    {"NWKPROCONFIG", call<SET_showProfileMenu>},
    {"NETCFG", call<SET_showNetwork>},
    {"NCEDIT", SET_editNetworkRow},
    {"NCVALIDATE", SET_validateNetworkRow},
    {"WLANCFG", call<SET_showWlan>},
    {"WLANEDIT", SET_editWlanRow},
    {"WLANVALIDATE", SET_validateWlanRow},
    {"USBCONFIG", call<SET_showUsb>},
    {"USBEDIT", SET_editUsbRow},
    {"USBVALIDATE", SET_validateUsbRow},
    {"CFGSAVE", saveConfiguration},

    {"STATUS", call<SET_showStatusMenu>},
    {"STATUSMSG", call<SET_showStatusMessages>},
    {"CLEARSTATUS", call<SET_clearStatusMessages>},
    {"NETSTAT", openOrRefresh<Screen::NetworkStatistics, call<SET_showNetworkStatistics>>},
    {"CLEAR_NETSTAT", call<SET_clearNetworkStatistics>},
    {"CALLSTAT", openOrRefresh<Screen::CallStatistics, call<SET_showCallStatistics>>},
    {"FIRMVER", call<SET_showFirmwareVersions>},
    {"SURVEY", openOrRefresh<Screen::Survey, call<SET_showSurvey>>},
    {"SURVEYDETAIL", openOrRefresh<Screen::SurveyDetail, SET_openSurveyDetail>},
    {"MODELINFO", call<SET_showModelInfo>},

    {"DEVCONFIG", call<SET_showDeviceMenu>},
    {"DEV_KRVINFO", call<SET_showServerInfo>},
    {"DEV_NETINFO", call<SET_showNetworkInfo>},
    {"DEV_WLANINFO", call<SET_showWlanInfo>},
    {"DEV_HTTPINFO", call<SET_showHttpInfo>},
    {"DEV_LOCALEINFO", call<SET_showLocaleInfo>},
    {"DEV_SECINFO", call<SET_showSecurityInfo>},
    {"DEV_QOSINFO", call<SET_showQosInfo>},

    {"SECCONFIG", openOrRefresh<Screen::Security, call<SET_showSecurity>>},
    {"TRUSTLIST", call<SET_showTrustList>},
    {"CTLFILE", call<SET_showCtlFile>},
    {"CTLERASE", call<SET_eraseCtl>},
    {"MIC_UPDATE", call<SET_updateMic>},
    {"LSC_UPDATE", call<SET_showLscInput>},
    {"LSC_SUBMIT", SET_submitLsc},
    {"LSC_CANCEL", call<SET_cancelLsc>},

    {"LDK_FACTRESET", call<SET_offerFactoryReset>},
    {"FACTRESET", call<SET_confirmFactoryReset>},
    {"LDK_REBOOT", call<SET_offerReboot>},
    {"REBOOT", call<SIG3_UnRegAndWatchDogStop>},
    {"LDK_DBGLOGS", call<SET_openDebugLogs>},
    {"CLEAR_DBGLOGS", [](Request) {}},
};

/// An application that is not running has a handler only for being started.
Handler SET_findEventHandler(std::span<const Event> table, std::string_view event)
{
    return life.running || event == "APP_INIT" ? GUI_findEventHandler(table, event) : nullptr;
}

}  // namespace

bool SET_dispatch(KeyValueList* request)
{
    constexpr int kLowByte = 0xFF;
    const std::string_view event = textView(GUI_eventFor(request, kSettingsAppName));
    if (const Handler shared = SET_findEventHandler(kSharedEvents, event))
        shared(request);
    // Taken only as far as call signalling knows the event; otherwise the other dispatchers see it.
    if (event == "KEY_OFFHOOK" && life.running)
        return (leaveFor("KEY_OFFHOOK") & kLowByte) != 0;
    const Handler handler = SET_findEventHandler(kEvents, event);
    if (handler)
        handler(request);
    return handler != nullptr;
}

void SET_registerApp()
{
    GUI_registerDispatcher(SET_dispatch);
    SET_allocTagValueBuffers();
    SET_posStackReset();
}

bool SET_isBusy()
{
    return life.busy;
}

bool SET_isSuspended()
{
    return life.suspended;
}

void SET_requestCallStatistics()
{
    life.callStatisticsRequested = true;
}

bool SET_isCallStatisticsRequested()
{
    return life.callStatisticsRequested;
}

void SET_onSetVariable(std::string_view, std::string_view) {}
