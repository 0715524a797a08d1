// What the HTTP client shows of its requests. The screen belongs to the browser, which stands above the client, so the
// browser defines these, in gui/markup/http_reports.cpp.
#pragma once

#include "gui/net/http_request.h"

#include <string_view>

/// Says that a connection could not be made, or lets a page that refreshes itself try again. On the GUI thread.
void GUI_showConnectionFailure();
/// Tells the XML services that a request's connection was made. Any thread.
void GUI_announceConnection();
/// Shows the current application's failure card of that name, when the telephone carries it and the request's owner
/// has not given it up meanwhile. On the GUI thread.
void GUI_showFailureCard(const HttpRequestPtr& request, std::string_view card);
