// Runs the items of an execute object by their priorities, and keeps their results for the pusher's response.
#pragma once

#include "gui/net/http_request.h"

#include <string_view>

constexpr std::string_view kQxxExecuteTag = "<NorvoIPPhoneExecute";

/// Runs, defers or refuses each item. `reply` is the page that the object came as, or null; `answer` is passed on to
/// the internal URIs. False when an item began to fetch a page.
bool QXX_executeItems(std::string_view text, const HttpRequest* reply, bool answer);

/// Whether an item fetches a page.
bool QXX_hasHttpItem(std::string_view text);

/// Whether an item fetches a page, but not while the telephone is busy.
bool QXX_hasDeferredHttpItem(std::string_view text);

/// The response to the latest execute object, once; empty when none has run since.
std::string QXX_buildResponse();

/// Forgets the results of the latest execute object.
void QXX_forgetExecuted();
