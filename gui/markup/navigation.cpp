#include "gui/markup/navigation.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/browser.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/parser/parser.h"
#include "gui/net/http_client.h"
#include "gui/net/http_text.h"
#include "gui/runtime/queue.h"
#include "lib5183/addresses.h"
#include "lib5183/call_block.h"
#include "lib5183/sockets.h"
#include "lib5183/utilities.h"

namespace {

constexpr std::string_view kServiceScheme = "qxxml://";
constexpr std::string_view kDeckScheme = "btxml://";
constexpr std::string_view kTftpScheme = "TFTP://";
constexpr std::uint16_t kTftpPort = 69;

constexpr std::size_t kDocumentSize = 16384;
constexpr std::size_t kMaxRequestLength = 383;
constexpr std::size_t kMaxAppName = 319;

std::string httpUrl(std::string_view address)
{
    return std::string(kHttpScheme).append(address);
}

void requestService(std::string_view address, const KeyValueList* request)
{
    if (!SIG3_getRegisterOk()) {
        APP_showPhrasePrompt(Phrase::KeyNotActive);
    } else if (address.empty() || address.starts_with("?name=")) {
        APP_showPhrasePrompt(Phrase::UrlNotConfigured);
    } else {
        Href href("event=APP_REQUEST&amp;target=qxxml");
        href.add("url", httpUrl(address));
        if (href.text().size() > kMaxRequestLength)
            return;  // cut to fit, the address would name another page
        if (const char* title = KVL_get(request, "title"))
            href.add("title", title);
        GUI_postHref({}, textHead(href, kMaxRequestLength));
    }
}

void onAppRequest(KeyValueList* request)
{
    const std::string target(KVL_text(request, "target"));  // A copy: GUI_requestApp removes the entry.
    if (startsWithNoCase(target, kServiceScheme))
        requestService(textAfter(target, kServiceScheme.size()), request);
    else if (target == "skclog" && !SIG3_getRegisterOk())
        APP_showPhrasePrompt(Phrase::KeyNotActive);
    else if (target == "settings" && APP_getSettingsAccess() == 0)
        APP_showPhrasePrompt(Phrase::SettingsAccessDisabled);
    else if (!target.empty() && target.size() <= kMaxAppName)  // cut, a server's address would name another page
        GUI_requestApp(target, request);
}

void onAppTransfer(KeyValueList* request)
{
    if (const std::string_view target = KVL_text(request, "target"); !target.empty())
        GUI_transferApp(target, KVL_text(request, "action"));
}

void onAppRelease(KeyValueList* request)
{
    const std::string_view href = KVL_text(request, "href");
    if (href == BAS_homeAppName())  // Nothing would bring the idle screen back.
        return;
    if (const AppRef application = GUI_findApp(startsWithNoCase(href, kServiceScheme) ? "qxxml" : href))
        GUI_releaseApp(application);
}

constexpr EventHandlerEntry<void (*)(KeyValueList*)> kLifeCycle[] = {
    {"APP_REQUEST", onAppRequest},
    {"APP_TRANSFER", onAppTransfer},
    {"APP_RELEASE", onAppRelease},
};

/// A card belongs to the current application, so one that arrives late from a covered application would leave keys
/// that nobody answers. That application shows its screen again when it resumes. The idle screen's status line is the
/// one card that is meant for all.
bool isCovered(std::string_view name)
{
    const AppRef application = GUI_findApp(name);
    return application && application != GUI_currentApp() && name != BAS_homeAppName();
}

/// Shows a card for the current application.
void showCard(const char* card, KeyValueList* entities)
{
    BTX_showCard(card, entities);
    if (AppRecord* application = GUI_currentApp().get())
        application->hasShownCard = true;
}

void goToHref(KeyValueList* request)
{
    const std::string_view href = KVL_text(request, "href");
    const char* card = KVL_get(request, "card");
    if (const char* stored = card ? BTX_findCard(href, card) : nullptr) {
        if (!isCovered(href))
            showCard(stored, request);
    } else if (HTTP_isHttpUrl(href)) {
        nprintf("HTTP off board app %s\n", href.data());
        GUI_fetchDeckHttp(request, href);
    } else if (startsWithNoCase(href, kDeckScheme)) {
        nprintf("HTTP off board app %s, c=%s\n", href.data(), card ? card : "(null)");
        // Cut to fit, the address would ask the server for another deck.
        if (const std::string url = httpUrl(textAfter(href, kDeckScheme.size())); url.size() <= kMaxRequestLength)
            GUI_fetchDeckHttp(request, url);
    } else if (startsWithNoCase(href, kTftpScheme)) {
        GUI_fetchDeckTftp(href);
    }
}

/// The entries are encoded, so that what the user typed can neither add a pair nor end the request line.
std::string withQuery(std::string_view address, const KeyValueList* request)
{
    std::string url = GUI_unescapeValue(address);
    for (const auto [name, value] : TextEntries(request)) {
        if (name != "href")
            url += (url.find('?') == std::string::npos ? '?' : '&') + GUI_urlEncode(name) + '=' + GUI_urlEncode(value);
    }
    return url;
}

/// Whom a fetch is for. A request posted for an application carries its name as "href", and the answer waits among
/// that application's requests, to be shown only if it is then the current one. The exit of an application that has
/// ended since is still sent, so that the server hears of it, but its answer is for nobody. Any other request is the
/// current application's.
AppRef fetchOwner(const KeyValueList* request)
{
    constexpr std::string_view kDepartures[] = {"APP_EXIT", "APP_SUSPEND"};
    if (const AppRef named = GUI_findApp(KVL_text(request, "href")))
        return named;
    return std::ranges::count(kDepartures, KVL_text(request, "event")) ? AppRef() : GUI_currentApp();
}

/// What a fetched document turned out to be.
enum class Fetched { Nothing, Card, Object };

/// Shows a card, or sends an XML service object's URL to its application.
Fetched showDocument(const char* body, std::string_view url)
{
    const std::string_view markup = textView(std::strchr(body, '<'));
    if (markup.starts_with("<NorvoIPPhone")) {
        GUI_postHref({}, Href("event=APP_REQUEST&amp;target=qxxml&amp;action=accept").add("url", url));
        return Fetched::Object;
    }
    if (markup.starts_with("<card")) {
        showCard(markup.data(), GUI_currentApp().parameters());
        return Fetched::Card;
    }
    BTX_resetTextMode();
    return Fetched::Nothing;
}

/// An application that has shown nothing of its own covers the screen below it without a card, so the keys of that
/// screen would go to it. When what it fetched first fails, it ends, and the screen below is the current one again,
/// with the reason shown over it.
void endIfNothingShown(AppRecord& application, Phrase reason)
{
    if (application.hasShownCard || STR_cstr(application.name) == BAS_homeAppName())
        return;
    GUI_releaseApp(&application);
    APP_showPhrasePrompt(reason);
}

}  // namespace

bool GUI_navigate(KeyValueList* request)
{
    const auto lifeCycle = GUI_findEventHandler(kLifeCycle, KVL_text(request, "event"));
    (lifeCycle ? lifeCycle : goToHref)(request);
    return true;
}

void GUI_fetchDeckHttp(KeyValueList* request, std::string_view url)
{
    const std::string address = withQuery(url, request);
    AppRecord* application = fetchOwner(request).get();
    if (!application) {
        HTTP_newRequest(address, kDocumentSize, nullptr);  // without a completion, the client frees it when it ends
        return;
    }
    HTTP_resetPending(application->pendingRequests);
    HTTP_addPending(application->pendingRequests, HTTP_newRequest(address, kDocumentSize, GUI_onDeckFetched));
}

void GUI_fetchDeckTftp(std::string_view url)
{
    std::string host;
    std::uint16_t port = kTftpPort;
    std::string_view path = textAfter(url, kTftpScheme.size());
    path = textAfter(path, HTTP_parseHostPort(path, host, port) + 1);
    std::uint32_t address = 0;
    const int source = URL2Ip(host.c_str(), &address) ? tftpSetSource(address, port) : 0;
    if (source == 0)
        return;
    std::string document(kDocumentSize, '\0');
    tftpGet(std::string(path).c_str(), document.data(), kDocumentSize);
    tftpCloseSource(source);
    showDocument(document.c_str(), url);
}

void GUI_onDeckFetched(HttpRequest& request)
{
    // A failure, too, is the owner's to hear of: one that is given up meanwhile is no longer pending and not found.
    GUI_sendMessage(GUI_MSG_FETCHED_DOCUMENT, request.id);
}

void GUI_showFetchedDocument(std::uint32_t requestId)
{
    AppRecord* application = GUI_currentApp().get();
    const HttpRequestPtr request = application ? HTTP_findPending(application->pendingRequests, requestId) : nullptr;
    if (!request)
        return;
    const Fetched fetched =
        request->state == HttpState::Failed ? Fetched::Nothing : showDocument(request->body.c_str(), request->url);
    if (fetched == Fetched::Object) {
        if (kSecondBuild)
            QXX_keepForwardedReply(request);
        return;
    }
    HTTP_removePending(application->pendingRequests, *request);
    if (fetched == Fetched::Nothing)
        endIfNothingShown(*application,
                          request->state == HttpState::Failed ? Phrase::HostNotFound : Phrase::NotAvailable);
}

bool GUI_ethernetDispatcher(KeyValueList* request)
{
    const std::string_view event = textView(GUI_eventFor(request, "ethernet"));
    if (event == "APP_INIT" || event == "APP_RESUME") {
        GUI_postHref(GUI_currentApp(), "card=disconnect");
        return true;
    }
    return event == "APP_SUSPEND" || event == "APP_EXIT";
}
