#include "gui/apps/call_log/call_log_app.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/apps/call_log/call_log_cards.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/idle/idle_screen.h"
#include "gui/apps/settings/menu_position.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/windows/main_list.h"
#include "lib5183/call_events.h"

namespace {

constexpr std::string_view kAppName = "skclog";
constexpr std::string_view kOffHookReason = kSecondBuild ? "offhk" : "offhook";
constexpr std::string_view kSpeedDial = "SPDIAL";

constexpr CallListView kMissed = {CALL_LIST_MISSED, Phrase::MissedCalls, "MISSED_CID", "CLR_MISSED"};
constexpr CallListView kPlaced = {CALL_LIST_PLACED, Phrase::PlacedCalls, "PLACED_CID", "CLR_PLACED"};
constexpr CallListView kReceived = {CALL_LIST_RECEIVED, Phrase::ReceivedCalls, "RECEIVED_CID", "CLR_RECEIVED"};
constexpr const CallListView* kViews[] = {&kMissed, &kPlaced, &kReceived};

struct {
    AppRef app;
    const CallListView* view = nullptr;  ///< null for the directory menu
    bool suspended = false;
    bool lineRemembered = false;  ///< whether the suspension left a line on the position stack
} state;

void SKC_showDirectoryMenu()
{
    state.view = nullptr;
    GUI_postHref(state.app, SKC_directoryMenuCard());
}

void SKC_showCallList(const CallListView& view)
{
    state.view = &view;
    const std::vector<CallRow> rows = SKC_readRows(view.list);
    GUI_postHref(state.app, SKC_callListCard(view, rows));
    GUI_postHref(state.app,
                 rows.empty() ? Href("card=norecordkeys") : Href("card=calllistkeys").add("clr", view.clearEvent));
}

/// Shows a list that has just changed, with the highlight where it was.
void refreshCallList(const CallListView& view)
{
    SET_pushMenuPos();
    SKC_showCallList(view);
    SET_popMenuPos();
}

void SKC_showEditDial(std::string_view number)
{
    GUI_postHref(state.app, Href("card=editdial").add("phone", number));
}

void SKC_releaseAll()
{
    GUI_postHref(state.app, "event=APP_RELEASE_ALL");
}

void release()
{
    GUI_postHref(state.app, "event=APP_RELEASE");
}

bool forward(std::string_view event, const char* data = nullptr)
{
    return SK_handleEvent(std::string(event).c_str(), data) != 0;
}

/// Whether a text begins with a number above zero, however many digits that has.
bool readsAsPositive(std::string_view number)
{
    number = trimmed(number);
    number = textAfter(number, number.starts_with('+') ? 1 : 0);
    number = textAfter(number, number.find_first_not_of('0'));
    return !number.empty() && isDigit(number.front());
}

bool isHookReason(std::string_view reason)
{
    return reason == kOffHookReason || reason == "flash";
}

bool dial(std::string_view event, std::string_view number, std::string_view reason)
{
    if (reason == "spk")
        APP_selectSpeakerPath();
    else if (isHookReason(reason))
        APP_selectHandsetPath();
    if (number.empty())
        return true;
    BAS_setDialPending();
    if (readsAsPositive(number))
        BAS_setEventData(number);
    SKC_releaseAll();
    return forward(event, BAS_eventData());
}

bool SKC_onEntrySelected(const KeyValueList* request, std::string_view event, const CallListView& view, int index)
{
    CallLogEntry call = {};
    SIG3GUI_getCidFromCidList(view.list, &call, index);
    const std::string_view number = fieldView(call.parties[0].number);
    const std::string_view reason = KVL_text(request, "reason");
    if (reason.starts_with("edit")) {
        SKC_showEditDial(readsAsPositive(number) ? number : "");
    } else if (reason.starts_with("del")) {
        SIG3GUI_removeFromCidList(view.list, nullptr, index);
        refreshCallList(view);
    } else {
        return dial(event, number, reason);
    }
    return true;
}

/// A KEY_ACCEPT that no row took.
bool SKC_onOffhook(const KeyValueList* request)
{
    const char* reason = KVL_get(request, "reason");
    if (!reason || !isHookReason(reason))
        return reason != nullptr;
    APP_selectHandsetPath();
    SKC_releaseAll();
    return forward("KEY_OFFHOOK");
}

bool onAllLogs(const KeyValueList*)
{
    SKC_showDirectoryMenu();
    SET_popMenuPos();
    return true;
}

bool enterList(const CallListView& view)
{
    SET_pushMenuPos();
    SKC_showCallList(view);
    return true;
}

bool SKC_showMissed(const KeyValueList*)
{
    return enterList(kMissed);
}

bool SKC_showPlaced(const KeyValueList*)
{
    return enterList(kPlaced);
}

bool SKC_showReceived(const KeyValueList*)
{
    return enterList(kReceived);
}

bool onExitEditDial(const KeyValueList*)
{
    SKC_showCallList(state.view ? *state.view : kPlaced);
    return true;
}

bool onClearAll(const KeyValueList*)
{
    for (const CallListView* view : kViews)
        APP_clearCallList(view->list);
    APP_showPhrasePrompt(Phrase::CallHistoryCleared);
    return true;
}

bool onDialEdited(const KeyValueList* request)
{
    const char* number = KVL_get(request, "dial");
    if (!number)
        return true;
    BAS_setEventData(GUI_unescapeValue(number));
    SKC_releaseAll();
    return forward("DIAL_EDITDIAL", BAS_eventData());
}

bool onOffHookKey(const KeyValueList*)
{
    release();
    return forward("KEY_OFFHOOK");
}

/// Refused, so that the browser carries it out.
bool onRelease(const KeyValueList*)
{
    return false;
}

using Event = EventHandlerEntry<bool (*)(const KeyValueList*)>;

constexpr Event kActions[] = {
    {"ALL_LOGS", onAllLogs},    {"MISSED", SKC_showMissed},      {"PLACED", SKC_showPlaced},
    {"RECV", SKC_showReceived}, {"KEY_ACCEPT", SKC_onOffhook},   {"EXIT_EDITDIAL", onExitEditDial},
    {"CLEARCLOG", onClearAll},  {"DIAL_EDITDIAL", onDialEdited}, {"KEY_OFFHOOK", onOffHookKey},
    {"APP_RELEASE", onRelease},
};

/// Nothing when the action is not one of this list's.
std::optional<bool> runListAction(const KeyValueList* request, std::string_view action, const CallListView& view)
{
    if (action == view.clearEvent) {
        APP_clearCallList(view.list);
        refreshCallList(view);
        return true;
    }
    const auto index =
        action.starts_with(view.pickPrefix) ? parseNumber(textAfter(action, view.pickPrefix.size())) : std::nullopt;
    return index ? std::optional(SKC_onEntrySelected(request, action, view, *index)) : std::nullopt;
}

bool runAction(const KeyValueList* request, std::string_view action)
{
    if (const auto handler = GUI_findEventHandler(kActions, action))
        return handler(request);
    for (const CallListView* view : kViews) {
        if (const std::optional<bool> taken = runListAction(request, action, *view))
            return *taken;
    }
    if (action.starts_with(kSpeedDial) && action.size() > kSpeedDial.size() && isDigit(action[kSpeedDial.size()])) {
        SIG3_getGuiState();
        return true;
    }
    return forward(action);
}

bool onInit(const KeyValueList* request)
{
    SET_posStackReset();
    QXX_setServiceKind(ServiceKind::Directories);
    state = {.app = GUI_findApp(kAppName)};
    const std::string_view action = KVL_text(request, "action");
    return runAction(request, action.empty() ? "ALL_LOGS" : action);
}

bool onReleaseAll(const KeyValueList*)
{
    state.suspended = false;
    APP_setReleasedByKey(true);
    release();
    return true;
}

bool onSuspend(const KeyValueList*)
{
    state.lineRemembered = WIN_listHighlight() != 0;
    SET_pushMenuPos();
    state.suspended = true;
    return true;
}

bool onResume(const KeyValueList*)
{
    state.suspended = false;
    if (APP_isReleasedByKey()) {
        APP_setReleasedByKey(false);
        release();
        return true;
    }
    if (state.view)
        SKC_showCallList(*state.view);
    else
        SKC_showDirectoryMenu();
    if (std::exchange(state.lineRemembered, false))
        SET_popMenuPos();
    return true;
}

bool onExit(const KeyValueList*)
{
    QXX_setServiceKind(ServiceKind::Services);
    SET_posStackReset();
    state = {};
    return true;
}

constexpr Event kLifeCycle[] = {
    {"APP_INIT", onInit}, {"APP_RELEASE_ALL", onReleaseAll}, {"APP_SUSPEND", onSuspend}, {"APP_RESUME", onResume},
    {"APP_EXIT", onExit},
};

}  // namespace

void SKC_registerApp()
{
    GUI_registerDispatcher(SKC_dispatch);
}

void GUI_initCallLogApp()
{
    SKC_registerApp();
}

bool SKC_isSuspended()
{
    return state.suspended;
}

bool SKC_dispatch(KeyValueList* request)
{
    const char* event = GUI_eventFor(request, kAppName);
    if (!event)
        return false;
    if (const auto handler = GUI_findEventHandler(kLifeCycle, event))
        return handler(request);
    return state.app && runAction(request, event);
}
