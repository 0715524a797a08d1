// Opening a URL, and what becomes of the reply.
#pragma once

#include "gui/net/http_request.h"
#include "gui/runtime/kv_list.h"

#include <string_view>

enum class HistoryMode { Keep, Start, Add };

/// Carries out a stream URI or an internal URI, or fetches a page with the fields among `parameters` (may be null).
void QXX_openUrl(const KeyValueList* parameters, std::string_view url, HistoryMode mode);

/// Fetches a page, leaving the history alone, and offers the Cancel key meanwhile.
void QXX_fetchPage(const std::string& url);

/// The completion of a page request: hands it to the GUI thread.
void QXX_onHttpComplete(HttpRequest& request);

/// Gives the page on screen its soft keys back after a request that brought no new one.
void QXX_returnToPage();

/// Shows or runs the document of a reply, or of a pushed object dressed as one. False when it was no document that
/// can be shown or run: an error card, or nothing, took its place.
bool QXX_handleDocument(const HttpRequest& reply);
