// What becomes of a page's reply: an object, execute items, plain text, a redirect or an error card.
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/encoding.h"
#include "gui/apps/xml_services/execute_items.h"
#include "gui/apps/xml_services/objects.h"
#include "gui/apps/xml_services/pages.h"
#include "gui/apps/xml_services/pushed_objects.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/service_urls.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "lib5183/text_conversion.h"

namespace {

constexpr int kMaxRedirects = 10;
constexpr const char* kParseErrorCard = kSecondBuild ? "card=error" : "card=parseError";

/// Arms the card timer with a reply's Refresh header, and decides whether the next page replaces this one.
void applyRefresh(const HttpRequest& reply)
{
    constexpr int kScale = kSecondBuild ? 10 : 1;
    QxxState& state = QXX_state();
    const int seconds = std::min<int>(reply.reply.refreshSeconds * kScale, UINT16_MAX);
    WIN_cardTimer() = {static_cast<std::uint16_t>(seconds), seconds != 0 ? QXX_buildUrlEvent(reply.url) : "",
                       state.app};
    state.history.replace = seconds != 0 || (reply.reply.expired && !state.history.levels.empty());
}

/// The second build does it as an object begins, by the last reply. A pushed object is no reply.
void applyLastRefresh(const HttpRequest& source)
{
    const HttpRequestPtr forwarded = std::exchange(QXX_state().forwardedReply, nullptr);
    applyRefresh(forwarded && source.id == kQxxPushedObjectId ? *forwarded : source);
}

bool hasInvalidEscape(const std::string& body)
{
    for (std::size_t at = body.find('&', body.find('<')); at != std::string::npos; at = body.find('&', at + 1))
        if (IsInvalidEscapeSeq(&body[at]))
            return true;
    return false;
}

void showError()
{
    QXX_clearParams();
    QXX_post("card=error");
}

void runExecuteObject(const HttpRequest& reply, std::string_view items)
{
    QXX_returnToPage();
    if (QXX_executeItems(items, &reply, /*answer=*/false) && WIN_mainList().items.empty()) {
        STRM_setLocked(true);
        QXX_releaseApp();
    }
}

bool isIdlePage(const HttpRequest& reply)
{
    const std::string idleUrl = QXX_buildPageUrl(std::string(kHttpScheme) + GUI_idleUrl(), nullptr);
    return reply.id != kQxxPushedObjectId && QXX_state().fetchedUrl == idleUrl;
}

/// False when the object could not be parsed.
bool showObject(const HttpRequest& reply, const char* document)
{
    if (kSecondBuild)
        applyLastRefresh(reply);
    QXX_resetListState();
    QXX_state().idlePage = isIdlePage(reply);
    const bool parsed = QXX_parseObject(document);
    if (!parsed) {
        for (WindowRecord& window : WIN_windows())
            window.reset(window);
        BTX_resetTextMode();
        GUI_showStatus(LOC_phrase(Phrase::XmlParseError));
        QXX_post(kParseErrorCard);
    }
    GUI_afterCardShown();
    return parsed;
}

/// False when the text turned out to be markup that is no object.
bool showPlainText(const HttpRequest& reply)
{
    if (reply.reply.content == HttpContent::Xml || reply.body.find("<card") != std::string::npos) {
        QXX_post(kParseErrorCard);
        return false;
    }
    if (reply.body.empty()) {
        QXX_post("card=empty");
    } else {
        if (kSecondBuild)
            applyLastRefresh(reply);
        QXX_showTextObject(QXX_plainText(fieldView(reply.body)));
        GUI_afterCardShown();
    }
    return true;
}

/// The new location takes the level, and the title, of the page that named it. A redirect that names none is an
/// answer without a page: asking again would bring the same.
void followRedirect(const HttpRequest& reply)
{
    QxxState& state = QXX_state();
    if (++state.redirects > kMaxRedirects || !reply.reply.located || !HTTP_isHttpUrl(reply.url)) {
        showError();
        return;
    }
    const std::string url = QXX_buildPageUrl(reply.url, nullptr);
    const std::string title = state.history.levels.empty() ? state.title : state.history.levels.back().title;
    QXX_popLevel(state.history);
    QXX_pushLevel(state.history, url, title);
    GUI_showStatus(LOC_phrase(Phrase::Redirecting));
    QXX_fetchPage(url);
}

/// The document of a reply: from its first tag on, and without its declaration. It is terminated.
std::string_view findDocument(const HttpRequest& reply)
{
    const std::string_view body = reply.body;
    const std::size_t start = body.find('<');
    const std::string_view document = QXX_sniffEncoding(textAfter(body, start == body.npos ? 0 : start), true);
    if (reply.reply.namesCharset)
        QXX_takeCharset(reply.reply.utf8);
    return document;
}

}  // namespace

bool QXX_handleDocument(const HttpRequest& reply)
{
    const int status = reply.reply.status;
    GUI_clearStatusText();
    if (reply.reply.unreadable && !HTTP_isRedirect(status)) {  // a redirect needs no body
        showError();
        return false;
    }
    if (!HTTP_isRedirect(status) && hasInvalidEscape(reply.body)) {
        BTX_resetTextMode();
        QXX_post(kParseErrorCard);
        return false;
    }
    STRM_setLocked(false);
    const std::string_view document = findDocument(reply);
    if (startsWithNoCase(document, kQxxExecuteTag)) {
        runExecuteObject(reply, document);
        return true;
    }
    if (startsWithNoCase(document, kQxxObjectTag))
        return showObject(reply, document.data());
    if (status == kHttpOk)
        return showPlainText(reply);
    if (HTTP_isRedirect(status)) {
        followRedirect(reply);
        return true;
    }
    if (reply.id != kQxxPushedObjectId)
        showError();
    return false;
}

void QXX_keepForwardedReply(HttpRequestPtr reply)
{
    QXX_state().forwardedReply = std::move(reply);
}

void QXX_handleResponse(std::uint32_t data)
{
    if (data == kQxxPushedObjectId) {
        QXX_handlePushedObject();
        return;
    }
    const HttpRequestPtr reply = QXX_takePending(data);
    if (reply && reply->state == HttpState::Finished && QXX_isInForeground()) {
        QXX_state().forwardedReply.reset();
        if (!kSecondBuild)
            applyRefresh(*reply);
        QXX_handleDocument(*reply);
    }
    if (QXX_state().fetch == data)
        QXX_state().fetch = 0;
}
