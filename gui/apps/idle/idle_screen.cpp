#include "gui/apps/idle/idle_screen.h"

#include "base/clock.h"
#include "base/text.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/glue/identity.h"
#include "gui/apps/glue/streams.h"
#include "gui/apps/settings/settings_app.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/keys/keypad_lock.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/service_urls.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/power/display_power.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/saved_volume.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/shared_block.h"
#include "lib5183/utilities.h"

#include <atomic>

namespace {

constexpr std::string_view kAppName = "basic";
constexpr std::size_t kMaxPreDialLength = 35;
constexpr std::int64_t kDoublePressUs = 250'000;

struct {
    AppRef app;
    bool started = false;
    std::atomic<bool> viewShown = false;
    bool releasedByKey = false;
    bool dialPending = false;
    char eventData[SK_EVENT_DATA_SIZE + 1] = {};
    std::string preDialNumber;
    std::int64_t lastSelectPressUs = 0;
    int callStateAtSinglePress = CALL_STATE_IDLE;
} idle;

using Handler = void (*)(const KeyValueList* request);

void setViewShown(bool shown)
{
    idle.viewShown = shown;
    const std::uint8_t byte = shown;
    setGGuiVarVal(FIELD_BYTE, offsetof(GGuiVar, idleView), &byte);
}

/// Shows the idle card, and has call signalling put its own screen on it.
void showHome(bool disabled = false)
{
    BAS_showInitCard(disabled);
    APP_requestGuiRefresh();
}

void releaseAppOnTop()
{
    GUI_postHref(GUI_currentApp(), "event=APP_RELEASE");
}

void dial(const char* event, std::string_view number)
{
    if (GUI_currentApp() != idle.app)
        GUI_postHref(GUI_currentApp(), "event=APP_RELEASE_ALL");
    SK_handleEvent(event, GUI_unescapeValue(number).c_str());
}

// Requests of other applications

template <void (*Dial)(std::string_view)>
void onDial(const KeyValueList* request)
{
    if (const char* number = KVL_get(request, "dial")) {
        BAS_setDialPending();
        Dial(number);
    }
}

void onPreDial(const KeyValueList* request)
{
    if (const char* number = KVL_get(request, "phone")) {
        idle.preDialNumber = textHead(number, kMaxPreDialLength);
        BAS_setEventData(number);
        SK_handleEvent("DIAL_PREDDIAL", idle.eventData);
    }
}

template <StreamDirection Direction>
void onStartStream(const KeyValueList* request)
{
    const char* url = KVL_get(request, "url");
    if (!url)
        return;
    const StreamAddress stream = STRM_parseStreamAddress(url);
    if (Direction == StreamDirection::Receive && stream.volume != 0) {
        GUI_saveVolume(AUD_VOLUME_SPEAKER);
        AUD_setVolume(AUD_VOLUME_SPEAKER, stream.volume * CFG_MAX_VOLUME / 100);
    }
    STRM_startRtpStream(Direction, stream.address, stream.port);
}

template <StreamDirection Direction>
void onStopStream(const KeyValueList* /*request*/)
{
    STRM_stopRtpStream(Direction);
}

/// These are served even before the idle screen has started.
constexpr EventHandlerEntry<Handler> kServiceEvents[] = {
    {"DO_DIAL", onDial<BAS_dialEditDial>},
    {"DO_AUTODIAL", onDial<BAS_autoDial>},
    {"DIAL_PREDDIAL", onPreDial},
    {"DO_RTPTX", onStartStream<StreamDirection::Transmit>},
    {"DO_RTPRX", onStartStream<StreamDirection::Receive>},
    {"STOP_RX", onStopStream<StreamDirection::Receive>},
    {"STOP_TX", onStopStream<StreamDirection::Transmit>},
};

// The screen's own life

void start()
{
    idle.app = GUI_currentApp();
    idle.started = true;
    setViewShown(true);
    WIN_resetLineHeight();
    showHome();
    GUI_idleViewEnterHook();
}

void onSuspend(const KeyValueList* /*request*/)
{
    setViewShown(false);
    WIN_resetLineHeight();
    SIG3GUI_ClearOnHookNumber();
    GUI_idleViewLeaveHook();
}

void onResume(const KeyValueList* /*request*/)
{
    WIN_forgetPressedKey();
    GUI_idleViewEnterHook();
    setViewShown(true);
    SK_handleEvent("SK_SKCHECKRESET", nullptr);
    WIN_resetLineHeight();
    const int state = getCurrentCallState();
    const bool showsCall = state != CALL_STATE_IDLE && state != CALL_STATE_UNKNOWN && getBasicView() != 0;
    showHome(std::exchange(idle.dialPending, false) || showsCall);
}

void onKeypadCancel(const KeyValueList* request)
{
    showHome();
    GUI_flags().keyUnlockShown = false;
    // A key pressed in a pocket woke the display and nobody answered, so that does not count as activity.
    if (GUI_flags().lockedAtWake && KVL_get(request, "timeout"))
        GUI_setLastActivityTime(lib_getSystemClock(nullptr) - SET_cache().mode.keypadLockTimeout);
}

void onKeypadConfirm(const KeyValueList* request)
{
    GUI_setKeypadLockState(GUI_getKeypadLockStatus() == 0);
    onKeypadCancel(request);
}

void onCancel(const KeyValueList* /*request*/)
{
    showHome();
}

constexpr EventHandlerEntry<Handler> kScreenEvents[] = {
    {"APP_SUSPEND", onSuspend},        {"APP_RESUME", onResume},   {"KEYPAD_CONFIRM", onKeypadConfirm},
    {"KEYPAD_CANCEL", onKeypadCancel}, {"BASIC_CANCEL", onCancel},
};

// Keys on their way to call signalling. Each filter answers whether it keeps the event to itself.

bool filterStreamKey(std::string_view event)
{
    if (!STRM_isAnyOpen())
        return false;
    if (event == "KEY_OFFHOOK" && APP_isSpeakerOrDockActive())
        APP_selectHandsetPath();
    if (event == "KEY_ONHOOK" && idle.viewShown) {
        STRM_setLocked(false);
        STRM_stopAllStreams();
    } else if (event == "KEY_ONHOOK") {
        releaseAppOnTop();
    }
    return event == "KEY_OFFHOOK";
}

bool startsCall(std::string_view event)
{
    return event == "KEY_OFFHOOK" || event == "KEY_FLASH" || (event == "KEY_SPEAKER" && !APP_isSpeakerOrDockActive());
}

/// Two quick presses of the select key during a call open the call statistics.
bool filterSelectKey()
{
    const std::int64_t now = monotonicUs();
    const bool isSecondPress = now - std::exchange(idle.lastSelectPressUs, now) < kDoublePressUs;
    const int state = getCurrentCallState();
    const bool inCall =
        state != CALL_STATE_IDLE && idle.callStateAtSinglePress != CALL_STATE_IDLE && getBasicView() == 1;
    if (!isSecondPress || !inCall || SET_isBusy() || SET_isCallStatisticsRequested()) {
        idle.callStateAtSinglePress = state;
        return false;
    }
    SET_requestCallStatistics();
    GUI_postHref({}, "event=APP_REQUEST&amp;target=settings");
    return true;
}

bool filterKey(std::string_view event)
{
    if (filterStreamKey(event))
        return true;
    if (!idle.viewShown && startsCall(event)) {
        APP_setReleasedByKey(true);
        releaseAppOnTop();
    }
    if (event == "BASIC_KEY_RIGHT" && !SIG3_getRegisterOk()) {
        GUI_showNotice(LOC_phrase(Phrase::KeyNotActive));
        return true;
    }
    if (event == "HOME")
        WIN_closeSoftKeyMenu();
    return (event == "KEY_EXECUTE" || event == "EXECUTE_NULL") && filterSelectKey();
}

template <typename Table>
bool runHandler(const Table& table, std::string_view event, const KeyValueList* request)
{
    const Handler handler = GUI_findEventHandler(table, event);
    if (handler)
        handler(request);
    return handler != nullptr;
}

/// The services URL without its scheme, with the telephone's name and locale added to its query.
std::string servicesAddress()
{
    return GUI_servicesAddress("name=" + std::string(APP_copyDeviceName()) + ";locale=" + APP_getUserLocaleName());
}

}  // namespace

void BAS_registerApp()
{
    GUI_registerDispatcher(BAS_dispatch);
}

bool BAS_dispatch(KeyValueList* request)
{
    const char* name = GUI_eventFor(request, kAppName);
    if (!name)
        return false;
    const std::string_view event = name;
    if (runHandler(kServiceEvents, event, request))
        return true;
    if (!idle.started) {
        if (event == "APP_INIT")
            start();
        return idle.started;
    }
    if (runHandler(kScreenEvents, event, request) || filterKey(event))
        return true;
    return event != "APP_REQUEST" && SK_handleEvent(name, idle.eventData) != 0;
}

void BAS_showInitCard(bool disabled)
{
    Href card("card=init");
    if (disabled)
        card.add("dis", " ");
    GUI_postHref(idle.app, card.add("serviceurl", servicesAddress()));
}

void BAS_dialEditDial(std::string_view number)
{
    dial("DIAL_EDITDIAL", number);
}

void BAS_autoDial(std::string_view number)
{
    dial("AUTODIAL", number);
}

AppRef BAS_idleApp()
{
    return idle.app;
}

std::string_view BAS_homeAppName()
{
    return kAppName;
}

bool BAS_isIdleViewShown()
{
    return idle.viewShown;
}

void BAS_setDialPending()
{
    idle.dialPending = true;
}

std::string_view BAS_pendingDialNumber()
{
    return idle.dialPending ? std::string_view(idle.preDialNumber) : "";
}

void BAS_setEventData(std::string_view number)
{
    fillField(idle.eventData, GUI_unescapeValue(number));
}

const char* BAS_eventData()
{
    return idle.eventData;
}

bool APP_isReleasedByKey()
{
    return idle.releasedByKey;
}

void APP_setReleasedByKey(bool released)
{
    idle.releasedByKey = released;
}
