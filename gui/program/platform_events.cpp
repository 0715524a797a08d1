#include "gui/program/platform_events.h"

#include "base/build_variant.h"
#include "gui/app_hooks.h"
#include "gui/locale/phrase_text.h"
#include "gui/power/charging_led.h"
#include "gui/power/display_power.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/config.h"
#include "lib5183/config_manager.h"
#include "lib5183/device_control.h"
#include "lib5183/event_manager.h"
#include "lib5183/gui_messages.h"
#include "lib5183/syslog_level.h"
#include "lib5183/utilities.h"

#include <syslog.h>

namespace {

constexpr int kAdapterPromptId = 0x70001;
constexpr int kChargingPromptId = 0x70003;
constexpr int kUsbPromptId = 0x70004;
constexpr int kDockPromptId = 0x70005;
constexpr int kHeadsetPromptId = 0x70006;
constexpr int kPromptSeconds = 3;

/// This program's entry among the module levels of the syslog settings.
constexpr int kSyslogModule = 0;

struct Event {
    int state;
    int initial;  ///< not 0 when the event only reports the state at subscription
};

std::atomic<bool> ringListsChanged;

void announce(int promptId, Phrase phrase, int initial)
{
    GUI_requestStatusBar();
    const std::string text = LOC_phrase(phrase);
    nprintf("%s: Id=%d, Phrase=%d, Str='%s', Init=%d\n", "eventHandler", promptId, phraseId(phrase), text.c_str(),
            initial);
    if (text.empty() || initial != 0)
        return;
    GUI_wakeDisplayIfOff();
    SendStatusPromptMsgToGui(PROMPT_KIND_TIMED, promptId, 1, kPromptSeconds, 0, text.c_str());
}

// The audio routes belong to the GUI thread. While it does not own the screen these requests are lost, and it probes
// the accessories itself when its turn begins.

void onHeadset(Event event)
{
    const bool plugged = event.state == EVMGR_HEADSET_PLUGGED;
    if (!plugged && event.state != EVMGR_HEADSET_REMOVED)
        return nprintf("Headset Wrong State\n");
    nprintf(plugged ? "Headset Pluggin:%d\n" : "Headset Removal:%d\n", event.initial);
    GUI_flags().headset = plugged;
    GUI_runOnGuiThread(plugged ? APP_routeAudioToHeadset : APP_onHeadsetRemoved);
    GUI_requestStatusBar();
    announce(kHeadsetPromptId, plugged ? Phrase::HeadsetConnected : Phrase::HeadsetDisconnected, event.initial);
}

void onDock(Event event)
{
    const bool docked = event.state == EVMGR_DOCK_ATTACHED;
    if (!docked && event.state != EVMGR_DOCK_DETACHED)
        return nprintf("Docking Wrong State\n");
    nprintf(docked ? "Docking Attached:%d\n" : "Docking deAttached:%d\n", event.initial);
    if (docked && !kSecondBuild)
        devicePowerCtrl(DEVICE_POWER_VIBRATOR, 0);
    GUI_flags().docked = docked;
    GUI_runOnGuiThread(docked ? APP_routeAudioToDock : APP_onDockRemoved);
    GUI_logBatteryCheck();
    announce(kDockPromptId, docked ? Phrase::DockingConnected : Phrase::DockingDisconnected, event.initial);
}

void onUsb(Event event)
{
    const bool connected = event.state == EVMGR_USB_CONNECTED;
    if (!connected && event.state != EVMGR_USB_DISCONNECTED)
        return nprintf("USB Wrong State\n");
    nprintf(connected ? "USB Connected:%d\n" : "USB Disconnected%d\n", event.initial);
    GUI_logBatteryCheck();
    announce(kUsbPromptId, connected ? Phrase::UsbConnected : Phrase::UsbDisconnected, event.initial);
}

void onAdapter(Event event)
{
    const bool connected = event.state == EVMGR_AC_CONNECTED;
    if (!connected && event.state != EVMGR_AC_DISCONNECTED)
        return nprintf("AC Wrong State\n");
    nprintf(connected ? "AC Connected:%d\n" : "AC Disconnected:%d\n", event.initial);
    GUI_logBatteryCheck();
    announce(kAdapterPromptId, connected ? Phrase::AcConnected : Phrase::AcDisconnected, event.initial);
}

Phrase onChargingStarted()
{
    nprintf("Charging State\n");
    BAT_setChargingMode(true);
    GUI_setChargingLed(ChargingLed::Charging);
    return Phrase::BatteryChargerStarted;
}

Phrase onChargingComplete()
{
    nprintf("Fully Charged\n");
    if (APP_isPhoneIdle())
        AUD_FullBattery_Start();
    GUI_setChargingLed(ChargingLed::Full);
    BAT_appendTimestamp("/etc/batfull.timestamp");
    return Phrase::ChargeComplete;
}

std::optional<Phrase> onChargingStopped(int state)
{
    const bool failure = state >= EVMGR_CHARGING_FIRST_FAILURE && state <= EVMGR_CHARGING_LAST_FAILURE;
    nprintf(failure ? "Charging Failure\n" : "Charging Wrong State\n");
    GUI_setChargingLed(ChargingLed::Fault);
    return failure ? std::optional(Phrase::BatteryChargerStopped) : std::nullopt;
}

void onCharging(int state)
{
    if (GUI_flags().chargerMode)  // the charging display drives the LED itself
        return;
    std::optional<Phrase> phrase;
    switch (state) {
    case EVMGR_CHARGING_STARTED: phrase = onChargingStarted(); break;
    case EVMGR_CHARGING_COMPLETE: phrase = onChargingComplete(); break;
    default: phrase = onChargingStopped(state); break;
    }
    GUI_logBatteryCheck();
    if (phrase)
        announce(kChargingPromptId, *phrase, 0);
}

void onConfiguration(int change)
{
    if (change == CFG_EVENT_SYSLOG) {
        GUI_applySyslogLevel();
    } else if (change == CFG_EVENT_TFTP_STATUS) {
        ringListsChanged = true;  // outlives the message, which is lost while the GUI thread does not own the screen
        GUI_runOnGuiThread(GUI_reloadChangedRingLists);
    }
}

}  // namespace

void GUI_subscribeToEvents()
{
    subscribeToEventManager(EVMGR_CLASS_AC_ADAPTER | EVMGR_CLASS_CHARGING | EVMGR_CLASS_USB | EVMGR_CLASS_DOCK |
                                EVMGR_CLASS_HEADSET | EVMGR_CLASS_CONFIG,
                            eventHandler);
}

int eventHandler(EvqMsg* event)
{
    if (event->count < 1)
        return 0;
    const Event report{event->payload[0], event->count > 1 ? event->payload[1] : 0};
    switch (event->type) {
    case EVMGR_CLASS_HEADSET: onHeadset(report); break;
    case EVMGR_CLASS_DOCK: onDock(report); break;
    case EVMGR_CLASS_USB: onUsb(report); break;
    case EVMGR_CLASS_AC_ADAPTER: onAdapter(report); break;
    case EVMGR_CLASS_CHARGING: onCharging(report.state); break;
    case EVMGR_CLASS_CONFIG: onConfiguration(report.state); break;
    default: break;
    }
    return 0;
}

void GUI_applySyslogLevel()
{
    if (SyslogSettings settings{}; getSyslogSettings(&settings))
        setlogmask(syslogMaskForLevel(settings.moduleLevels[kSyslogModule]));
}

void GUI_reloadChangedRingLists()
{
    if (ringListsChanged.exchange(false))
        RING_loadRingLists();
}
