#include "gui/apps/xml_services/execute_items.h"

#include "base/text.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/execute_document.h"
#include "gui/apps/xml_services/internal_uris.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/power/display_power.h"
#include "gui/program/housekeeping.h"
#include "gui/runtime/href.h"
#include "lib5183/gui_block.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

/// The items of the latest execute object, with their results.
std::optional<std::vector<ExecuteItem>> executed;

/// What the items of one object have brought about so far.
struct Run {
    const HttpRequest* reply = nullptr;
    bool answer = false;
    bool dialled = false;
    bool fetching = false;
    bool onlyDeferred = true;
    std::string deferred;
    StreamAddress receive;
    StreamAddress transmit;
};

bool fetchesPage(const ExecuteItem& item)
{
    return startsWithNoCase(item.url, "http:");
}

/// Streams start after the last item, so that a Stop in the same object cannot end them.
void runStreamItem(Run& run, ExecuteItem& item)
{
    const auto uri = QXX_parseStreamUri(item.url, /*anyCase=*/false);
    if (!uri)
        return;
    if (uri->address.starts_with("Stop"))
        STRM_stopRtpStream(uri->direction);
    else if (STRM_isOpen(uri->direction))
        item.refused = true;
    else
        (uri->direction == StreamDirection::Receive ? run.receive : run.transmit) =
            STRM_parseStreamAddress(uri->address);
}

void runPageItem(Run& run, const ExecuteItem& item)
{
    QxxHistory& history = QXX_state().history;
    if (run.reply && ((run.reply->reply.expired && !history.levels.empty()) || WIN_cardTimer().seconds != 0))
        history.replace = true;
    if (QXX_isInForeground())
        GUI_postHref(nullptr, Href("href=qxxml&amp;event=URL").add("url", item.url));
    else
        QXX_requestApp(item.url);
    run.fetching = true;
}

void runItem(Run& run, ExecuteItem& item)
{
    const bool busy = item.priority != ExecutePriority::Always && (run.dialled || !APP_isPhoneIdle());
    if (busy && item.priority == ExecutePriority::WhenIdle) {
        item.refused = !QXX_addDeferredItem(run.deferred, item.url);
        return;
    }
    run.onlyDeferred = false;
    if (busy)
        item.refused = item.priority == ExecutePriority::OnlyIfIdle;
    else if (startsWithNoCase(item.url, "RTP"))
        runStreamItem(run, item);
    else if (fetchesPage(item) && !run.fetching)
        runPageItem(run, item);
    else if (QXX_handleInternalUri(item.url, run.answer) == UriResult::Dialled)
        run.dialled = true;
}

void startStreams(const Run& run)
{
    if (run.receive.address != 0) {
        STRM_startRtpStream(StreamDirection::Receive, run.receive.address, run.receive.port);
        if (run.receive.volume != 0)
            GUI_AdjustVolume(run.receive.volume);
    }
    if (run.transmit.address != 0)
        STRM_startRtpStream(StreamDirection::Transmit, run.transmit.address, run.transmit.port);
}

}  // namespace

bool QXX_executeItems(std::string_view text, const HttpRequest* reply, bool answer)
{
    std::vector<ExecuteItem> items = QXX_parseExecuteItems(text);
    Run run;
    run.reply = reply;
    run.answer = answer;
    for (ExecuteItem& item : items)
        if (!item.url.empty())
            runItem(run, item);
    if (!items.empty())
        GUI_deferPushedObject(run.deferred);
    startStreams(run);
    if (!run.onlyDeferred)
        GUI_setDisplayPower(DisplayPower::On);
    executed = std::move(items);
    return !run.fetching;
}

bool QXX_hasHttpItem(std::string_view text)
{
    return std::ranges::any_of(QXX_parseExecuteItems(text), fetchesPage);
}

bool QXX_hasDeferredHttpItem(std::string_view text)
{
    return std::ranges::any_of(QXX_parseExecuteItems(text), [](const ExecuteItem& item) {
        return fetchesPage(item) && item.priority != ExecutePriority::Always;
    });
}

std::string QXX_buildResponse()
{
    if (!executed)
        return {};
    std::string response = QXX_formatResponse(*executed);
    QXX_forgetExecuted();
    plat_log(LOG_DEBUG, "<<< AUTO.RESPONSE: %.80s\n", response.c_str());
    return response;
}

void QXX_forgetExecuted()
{
    executed.reset();
}
