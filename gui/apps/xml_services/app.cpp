#include "gui/apps/xml_services/app.h"

#include "gui/apps/glue/streams.h"
#include "gui/net/http_client.h"
#include "gui/runtime/href.h"

QxxState& QXX_state()
{
    static QxxState state;
    return state;
}

AppRef QXX_runningApp()
{
    return QXX_state().app;
}

bool QXX_isInForeground()
{
    return QXX_state().active && QXX_state().app;
}

void QXX_setServiceKind(ServiceKind kind)
{
    QXX_state().serviceKind = kind;
}

void QXX_post(std::string_view href)
{
    if (const AppRef app = QXX_runningApp())
        GUI_postHref(app, href);
}

void QXX_requestApp(std::string_view url)
{
    Href request("event=APP_REQUEST&amp;simple=true&amp;target=qxxml");
    if (!url.empty())
        request.add("url", url);
    GUI_postHref(nullptr, request);
}

void QXX_releaseApp()
{
    if (QXX_runningApp())
        GUI_postHref(nullptr, "href=qxxml&amp;event=APP_RELEASE");
    STRM_stopAllStreams();
}

void QXX_clearParams()
{
    KeyValueList* parameters = QXX_runningApp().parameters();
    std::vector<std::string> unwanted;
    for (const TextEntry entry : TextEntries(parameters))
        if (entry.name != "href" && entry.name != "event")
            unwanted.emplace_back(entry.name);
    for (const std::string& name : unwanted)
        KVL_remove(parameters, name.c_str());
}

void QXX_addPending(const HttpRequestPtr& request)
{
    if (AppRecord* app = QXX_runningApp().get())
        HTTP_addPending(app->pendingRequests, request);
    else
        HTTP_freeRequest(*request);
}

HttpRequestPtr QXX_takePending(std::uint32_t id)
{
    AppRecord* app = QXX_runningApp().get();
    HttpRequestPtr request = app ? HTTP_findPending(app->pendingRequests, id) : nullptr;
    if (request)
        HTTP_removePending(app->pendingRequests, *request);
    return request;
}

void QXX_resetPending()
{
    if (AppRecord* app = QXX_runningApp().get())
        HTTP_resetPending(app->pendingRequests);
}
