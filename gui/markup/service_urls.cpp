#include "gui/markup/service_urls.h"

#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/application.h"
#include "gui/net/http_text.h"
#include "gui/runtime/href.h"
#include "lib5183/call_events.h"
#include "lib5183/config.h"
#include "platform/platform.h"

#include <mutex>
#include <syslog.h>

namespace {

constexpr std::size_t kMaxRequestLength = 319;

struct {
    std::mutex lock;
    std::string voiceMail;
    std::string idle;
} requested;

std::string withQuery(std::string_view address, std::string_view query)
{
    return std::string(address).append(address.find('?') == address.npos ? "?" : ";").append(query);
}

/// An HTTP URL without its scheme, with `query` added to it and cut to fit a request.
std::string pageAddress(std::string_view url, std::string_view query)
{
    return withQuery(textAfter(url, kHttpScheme.size()), query).substr(0, kMaxRequestLength - kServiceRequest.size());
}

std::string rememberAndRequest(std::string& copy, const std::string& address)
{
    const std::lock_guard lock(requested.lock);
    copy = address;
    return Href(kServiceRequest).append(address).text();
}

std::string recall(const std::string& copy)
{
    const std::lock_guard lock(requested.lock);
    return copy;
}

}  // namespace

std::string GUI_servicesAddress(std::string_view query)
{
    URLSettings urls{};
    getURLSettings(&urls);
    std::string_view address = fieldView(urls.services);
    takeUntil(address, "://");
    return address.empty() ? std::string() : withQuery(address, query);
}

std::optional<std::string> GUI_beginVoiceMailRequest()
{
    URLSettings urls{};
    getURLSettings(&urls);
    const std::string_view url = fieldView(urls.messages);
    if (!url.starts_with(kHttpScheme))
        return std::nullopt;
    SK_handleEvent("TIMEOUT", nullptr);
    return rememberAndRequest(requested.voiceMail, pageAddress(url, std::string("name=") + APP_getDeviceName()));
}

std::string GUI_voiceMailUrl()
{
    return recall(requested.voiceMail);
}

void GUI_requestIdlePage(const std::string& configuredUrl)
{
    if (!configuredUrl.starts_with(kHttpScheme)) {
        plat_log(LOG_ERR, "Invalid IdleURL:%s\n", configuredUrl.c_str());
        return;
    }
    const std::string query = "locale=" + APP_getUserLocaleName() + ";name=" + APP_getDeviceName();
    QXX_setServiceKind(ServiceKind::Services);
    GUI_postHref(GUI_currentApp(), rememberAndRequest(requested.idle, pageAddress(configuredUrl, query)));
    plat_log(LOG_INFO, "Load IdleURL:%s\n", configuredUrl.c_str());
}

std::string GUI_idleUrl()
{
    return recall(requested.idle);
}
