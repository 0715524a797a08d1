// The XML services application, "qxxml": the telephone's browser for service pages. This header holds what its source
// files share; what the engine calls is declared in gui/app_hooks.h. All of it belongs to the GUI thread.
#pragma once

#include "gui/app_hooks.h"
#include "gui/apps/xml_services/history.h"
#include "gui/markup/browser_hooks.h"
#include "gui/net/http_request.h"

constexpr std::string_view kQxxAppName = "qxxml";

/// The room for a URL with its query, and for a page, each with a terminator.
constexpr std::size_t kQxxBufferSize = 20480;

struct QxxState {
    AppRef app;
    bool active = false;
    std::string title;  ///< The title of the first level.
    QxxHistory history;
    ServiceKind serviceKind = ServiceKind::Services;
    bool idlePage = false;    ///< The page on screen came from the idle URL.
    std::string fetchedUrl;   ///< What the latest page request asked for.
    std::uint32_t fetch = 0;  ///< Its id, while the page's soft keys are saved and the Cancel key shows instead.
    int redirects = 0;        ///< In a row.
    /// What navigation fetched and passed on, until an object begins or a reply of the application's own arrives.
    HttpRequestPtr forwardedReply;
};

/// The application's state.
QxxState& QXX_state();

/// Posts a request to the application, when it is running.
void QXX_post(std::string_view href);

/// Starts the application, with a URL to open when one is given.
void QXX_requestApp(std::string_view url = {});

/// Ends the application and its streams.
void QXX_releaseApp();

/// Removes the application's parameters, but for "href" and "event".
void QXX_clearParams();

/// Adds a request to those that end with the application; it is given up when that is not running.
void QXX_addPending(const HttpRequestPtr& request);

/// Takes an ended request out of them by its id; none when it has been dropped.
HttpRequestPtr QXX_takePending(std::uint32_t id);

/// Closes all of them.
void QXX_resetPending();
