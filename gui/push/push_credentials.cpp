#include "gui/push/push_credentials.h"

#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/application.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/net/http_client.h"
#include "gui/runtime/href.h"
#include "gui/runtime/pool.h"
#include "gui/runtime/queue.h"
#include "gui/threads/threads.h"
#include "lib5183/gui_block.h"

#include <array>
#include <optional>

namespace {

constexpr std::string_view kAuthorized = "AUTHORIZED";
constexpr std::size_t kAnswerRoom = kAuthorized.size() + 2;  // enough to see that more follows
constexpr std::chrono::seconds kAnswerLimit{11};
constexpr std::chrono::milliseconds kAnswerCheckPeriod{10};

/// Most recently used first. An entry that was never stored matches nothing. Used under the list lock.
using CredentialCache = std::array<std::optional<PushCredentials>, 5>;

CredentialCache& cache()
{
    static auto* const entries = new CredentialCache;  // never destroyed: the thread may outlive main
    return *entries;
}

void showRefusal()
{
    GUI_showStatus(LOC_phrase(Phrase::AuthorizationRequired));
    GUI_postHref(nullptr, "href=qxxml&amp;event=DISPLAYEMPTY");
}

/// The verdict is read from this request alone, so a late answer admits nobody.
bool askServer(const std::string& url, const PushCredentials& credentials)
{
    const std::string form = "UserID=" + GUI_urlEncode(credentials.user) +
                             "&Password=" + GUI_urlEncode(credentials.password) + "&devicename=" + APP_getDeviceName();
    const HttpRequestPtr request = HTTP_newRequest(url, kAnswerRoom, nullptr, HttpMode::Post, form);
    const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
    // The Main thread connects requests; once it has ended, as in the second build at a power-down, none will be.
    while (HTTP_isQueued(*request) && GUI_isThreadRunning(GuiThread::Main) &&
           std::chrono::steady_clock::now() < deadline && GUI_sleep(kAnswerCheckPeriod)) {
    }
    HTTP_freeRequest(*request);
    if (request->state != HttpState::Finished || request->body.empty())
        return false;
    // A server that failed, or asks for credentials of its own, has not vouched for anybody, whatever its body says.
    const bool authorized = request->reply.status == kHttpOk && request->body == kAuthorized;
    if (!authorized)
        GUI_runOnGuiThread(showRefusal);
    return authorized;
}

}  // namespace

PushCredentials GUI_makeCredentials(std::string_view user, std::string_view password)
{
    constexpr std::size_t kMaxLength = GUI_CREDENTIAL_SIZE - 1;
    return {std::string(textHead(user, kMaxLength)), std::string(textHead(password, kMaxLength))};
}

void GUI_initCredentialCache()
{
    const ListLock lock;
    cache() = {};
}

bool GUI_checkCredentials(const PushCredentials& credentials)
{
    const ListLock lock;
    auto* const match = std::find(cache().begin(), cache().end(), credentials);
    if (match == cache().end())
        return false;
    std::rotate(cache().begin(), match, match + 1);
    return true;
}

void GUI_storeCredentials(const PushCredentials& credentials)
{
    const ListLock lock;
    cache().back() = credentials;
    std::rotate(cache().begin(), cache().end() - 1, cache().end());
}

bool GUI_authenticate(const PushCredentials& credentials)
{
    if (GUI_checkCredentials(credentials))
        return true;
    if (!askServer(SET_getAuthenticationUrl(), credentials))
        return false;
    GUI_storeCredentials(credentials);
    return true;
}
