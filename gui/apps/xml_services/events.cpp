// The application's dispatcher: its life cycle and the events of its keys.
#include "base/text.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/glue/streams.h"
#include "gui/apps/idle/idle_screen.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/objects.h"
#include "gui/apps/xml_services/pages.h"
#include "gui/apps/xml_services/pictures.h"
#include "gui/apps/xml_services/pushed_objects.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/net/http_client.h"
#include "lib5183/call_events.h"

namespace {

/// Opens the request's URL as the first level; false when it has none.
bool openFirstPage(const KeyValueList* request)
{
    const std::string_view url = KVL_text(request, "url");
    if (!url.empty())
        QXX_openUrl(nullptr, url, HistoryMode::Start);
    return !url.empty();
}

bool QXX_onAPP_INIT(KeyValueList* request)
{
    QxxState& state = QXX_state();
    const char* title = KVL_get(request, "title");
    state = {.app = GUI_findApp(kQxxAppName),
             .active = true,
             .title = title ? title : "XML Services",
             .history = {},
             .serviceKind = state.serviceKind,
             .fetchedUrl = {},
             .forwardedReply = state.forwardedReply};
    APP_setReleasedByKey(false);
    QXX_post("card=init");
    if (!openFirstPage(request) && !QXX_showPushedObject())
        QXX_releaseApp();
    return true;
}

bool QXX_onAPP_RESUME(KeyValueList* request)
{
    QxxState& state = QXX_state();
    // An application that ends beside this one, such as the volume pop-up that a pushed object closed, resumes it
    // although it was never suspended: what it shows, or is fetching, stays.
    if (state.active && !KVL_get(request, "url"))
        return true;
    state.active = true;
    if (QXX_showPushedObject())
        return true;
    if (!state.history.levels.empty())
        QXX_openUrl(nullptr, state.history.levels.back().url, HistoryMode::Keep);
    else if (!openFirstPage(request))
        QXX_releaseApp();
    return true;
}

bool QXX_onAPP_SUSPEND(KeyValueList*)
{
    QXX_resetScreen();
    HTTP_cancelRequests();
    QXX_resetPending();
    QXX_state().active = false;
    QXX_post("event=APP_RELEASE");
    return true;
}

bool QXX_onAPP_EXIT(KeyValueList*)
{
    QXX_dropPictures();
    STRM_stopAllStreams();
    GUI_clearStatusText();
    GUI_setInstructionText(0, {});
    QXX_resetScreen();
    QXX_state() = {};
    HTTP_clearCookies();
    return true;
}

bool QXX_onUPDATE(KeyValueList*)
{
    if (const CardTimer& refresh = WIN_cardTimer(); !refresh.href.empty())
        QXX_post(refresh.href);
    return true;
}

bool QXX_onBACK(KeyValueList*)
{
    QxxHistory& history = QXX_state().history;
    if (history.levels.size() < 2) {
        QXX_releaseApp();
        return true;
    }
    QXX_popLevel(history);
    QXX_clearParams();
    QXX_openUrl(nullptr, history.levels.back().url, HistoryMode::Keep);
    return true;
}

bool QXX_onCANCEL(KeyValueList*)
{
    QxxHistory& history = QXX_state().history;
    STRM_stopAllStreams();
    QXX_resetPending();
    if (history.levels.size() < 2) {
        QXX_releaseApp();
        return true;
    }
    QXX_popLevel(history);
    QXX_returnToPage();
    GUI_clearStatusText();
    GUI_showNotice(LOC_phrase(Phrase::HttpRequestCancelled));
    CheckSuspenedTxTask();
    return true;
}

bool QXX_onURL(KeyValueList* request)
{
    const std::string_view url = KVL_text(request, "url");
    if (url.empty() || !QXX_isInForeground())
        return true;
    if (HTTP_isHttpUrl(url)) {
        if (HTTP_isConnecting())
            return true;
        HTTP_cancelRequests();
    }
    QXX_openUrl(request, url, HistoryMode::Add);
    return true;
}

bool QXX_onCONNECTFAIL(KeyValueList*)
{
    if (QXX_isInForeground()) {
        GUI_clearStatusText();
        QXX_post("card=httpfail");
    }
    return true;
}

bool QXX_onDISPLAYEMPTY(KeyValueList*)
{
    if (QXX_isInForeground())
        QXX_post("card=empty");
    return true;
}

bool QXX_onDO_DIAL(KeyValueList* request)
{
    const char* call = KVL_get(request, "call");
    if (!call)
        return true;
    std::string digits = call;
    std::erase_if(digits, [](char c) { return !isDigit(c) && c != '*' && c != '#'; });
    const std::string_view reason = KVL_text(request, "reason");
    if (!reason.empty() && reason != "dial" && reason != "offhook")
        QXX_post(QXX_shortRequest("card=editdial&amp;phone=", digits));
    else if (!digits.empty())
        GUI_postHref(nullptr, QXX_shortRequest("href=basic&amp;event=DO_DIAL&amp;dial=", digits));
    return true;
}

bool QXX_onDO_CALLVM(KeyValueList*)
{
    QXX_releaseApp();
    SK_handleEvent("CALLVM", nullptr);
    return false;
}

bool QXX_onAPP_RELEASE_ALL(KeyValueList* request)
{
    QXX_onAPP_SUSPEND(request);
    APP_setReleasedByKey(true);
    STRM_stopAllStreams();
    return true;
}

bool QXX_onKEY_OFFHOOK(KeyValueList*)
{
    APP_setReleasedByKey(true);
    QXX_releaseApp();
    SK_handleEvent("KEY_OFFHOOK", "");
    return true;
}

constexpr EventHandlerEntry<AppDispatcher> kEvents[] = {
    {"APP_INIT", QXX_onAPP_INIT},
    {"APP_RESUME", QXX_onAPP_RESUME},
    {"APP_SUSPEND", QXX_onAPP_SUSPEND},
    {"APP_EXIT", QXX_onAPP_EXIT},
    {"UPDATE", QXX_onUPDATE},
    {"BACK", QXX_onBACK},
    {"CANCEL", QXX_onCANCEL},
    {"URL", QXX_onURL},
    {"CONNECTFAIL", QXX_onCONNECTFAIL},
    {"DISPLAYEMPTY", QXX_onDISPLAYEMPTY},
    {"DO_DIAL", QXX_onDO_DIAL},
    {"DO_CALLVM", QXX_onDO_CALLVM},
    {"APP_RELEASE_ALL", QXX_onAPP_RELEASE_ALL},
    {"KEY_OFFHOOK", QXX_onKEY_OFFHOOK},
};

}  // namespace

bool QXX_dispatch(KeyValueList* request)
{
    const char* event = GUI_eventFor(request, kQxxAppName);
    const AppDispatcher handler = event ? GUI_findEventHandler(kEvents, event) : nullptr;
    return handler && handler(request);
}
