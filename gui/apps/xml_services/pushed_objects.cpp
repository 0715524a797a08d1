#include "gui/apps/xml_services/pushed_objects.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/encoding.h"
#include "gui/apps/xml_services/execute_document.h"
#include "gui/apps/xml_services/execute_items.h"
#include "gui/apps/xml_services/objects.h"
#include "gui/apps/xml_services/pages.h"
#include "gui/power/display_power.h"
#include "gui/runtime/queue.h"
#include "lib5183/gui_messages.h"
#include "lib5183/push_relay.h"

#include <optional>

namespace {

// Web servers refuse what would be cut here.
static_assert(PUSH_OBJECT_MAX_LENGTH == kQxxBufferSize - 1);

struct WaitingObject {
    std::string text;
    PushResponder respond;  ///< Empty when nobody waits for a response.
};

std::optional<WaitingObject> waiting;

constexpr std::string_view kExecuteObject = "<NorvoIPPhoneExecute>";

/// The object in a pushed text: from its first '<', as much as is taken.
std::string_view objectIn(std::string_view text)
{
    return textHead(textAfter(text, text.find('<')), PUSH_OBJECT_MAX_LENGTH);
}

void handOver()
{
    if (QXX_isInForeground())
        QXX_showPushedObject();
    else
        QXX_requestApp();
}

/// Runs an execute object that does not need the application to be started first; false for any other object.
bool runAtOnce(std::string_view object, bool answer)
{
    if (object.find(kExecuteObject) == object.npos)
        return false;
    const bool fetches = QXX_hasHttpItem(object);
    const bool needsApplication = fetches && !QXX_isInForeground();
    if (needsApplication && (APP_isPhoneIdle() || !QXX_hasDeferredHttpItem(object)))
        return false;
    QXX_executeItems(object, nullptr, answer);
    if (answer && fetches && !needsApplication && !kSecondBuild)
        APP_sendUserDataResponse({});
    return true;
}

enum class Acceptance { NoObject, Ran, Waiting };

/// Waiting: the object is answered once it has been shown.
Acceptance accept(std::string_view text, bool answer, const PushResponder& respond)
{
    const std::string_view object = objectIn(text);
    if (object.empty() || (!kSecondBuild && object.find(kQxxObjectTag) == object.npos))
        return Acceptance::NoObject;
    QXX_sniffEncoding(object, /*wantBody=*/false);
    if (runAtOnce(object, answer))
        return Acceptance::Ran;
    GUI_setDisplayPower(DisplayPower::On);
    waiting = WaitingObject{std::string(object), respond};
    handOver();
    if (answer)
        APP_sendUserDataResponse({});
    return Acceptance::Waiting;
}

}  // namespace

void QXX_acceptPushedObject(std::string_view object, bool fromFile)
{
    accept(object, fromFile, nullptr);
}

void QXX_answerPush(std::string_view object, const PushResponder& respond)
{
    QXX_forgetExecuted();
    const Acceptance acceptance = accept(object, /*answer=*/false, respond);
    if (acceptance == Acceptance::NoObject)
        respond(PushOutcome::Malformed, {});
    else if (acceptance == Acceptance::Ran)
        respond(PushOutcome::Taken, QXX_buildResponse());
}

std::optional<std::string> QXX_refusePush(std::string_view text)
{
    const std::string_view object = objectIn(text);
    if (object.find(kExecuteObject) == object.npos)
        return std::nullopt;
    std::vector<ExecuteItem> items = QXX_parseExecuteItems(object);
    for (ExecuteItem& item : items)
        item.refused = true;
    return QXX_formatResponse(items);
}

void QXX_forgetPushedObject()
{
    waiting.reset();  // a pusher who still waits is told that it was not shown
}

bool QXX_showPushedObject()
{
    return waiting && GUI_sendMessage(GUI_MSG_XML_ANSWER, kQxxPushedObjectId);
}

void QXX_handlePushedObject()
{
    if (!waiting)
        return;
    if (!QXX_isInForeground()) {  // it ended while the message was on its way
        QXX_requestApp();
        return;
    }
    HttpRequest reply;
    reply.id = kQxxPushedObjectId;
    reply.body = std::move(waiting->text);
    const PushResponder respond = std::exchange(waiting, std::nullopt)->respond;
    QXX_forgetExecuted();
    // Nothing asked for before the object may replace it: neither a page's answer nor its failure.
    QXX_resetPending();
    const bool shown = QXX_handleDocument(reply);
    if (respond)
        respond(shown ? PushOutcome::Taken : PushOutcome::Malformed, QXX_buildResponse());
}
