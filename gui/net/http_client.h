// The browser's HTTP/1.0 client.
//
// Any thread may create a request. The Main thread connects and sends it (HTTP_connectLoop) and the HTTP thread
// receives the reply (HTTP_receiveThread). Results reach the requester through its completion; failures that the user
// must see are reported through the GUI queue.
#pragma once

#include "gui/net/http_request.h"

#include <string_view>

/// Prepares the client. Only the first call does anything.
void HTTP_initClient();

/// Body of the Main thread: connects requests and sends their texts until the thread is asked to end.
void HTTP_connectLoop();

/// Body of the HTTP thread: receives replies until the thread is asked to end.
void HTTP_receiveThread();

/// Starts a request whose reply may fill `room` bytes. For a URL that is not "http://" it stays NotStarted.
HttpRequestPtr HTTP_newRequest(std::string_view url, std::size_t room, HttpCompletion completion,
                               HttpMode mode = HttpMode::Get, std::string_view form = {});

/// Starts a request for a picture of the page on screen. When it fails, only its completion hears of it.
HttpRequestPtr HTTP_newPictureRequest(std::string_view url, std::size_t room, HttpCompletion completion);

/// Closes a request's connection and takes it off the client's list; its completion is not called again.
void HTTP_closeRequest(HttpRequest& request);

/// Closes a request and gives it up: no pending list finds it any more. For any thread, completions included.
void HTTP_freeRequest(HttpRequest& request);

/// Ends the fetches now in flight: the newest is closed, the others are aborted through their completions.
void HTTP_cancelRequests();

/// Whether a request is still on the client's list.
bool HTTP_isQueued(const HttpRequest& request);

/// Whether a fetch of a page is waiting for its connection. Pictures do not count: a page that is opened meanwhile
/// cancels them.
bool HTTP_isConnecting();

/// Forgets every cookie.
void HTTP_clearCookies();

/// Closes the request that its owner holds, if any, and lets go of it.
void HTTP_dropPendingRequest(HttpRequestPtr& request);

/// Makes a pending list empty, for a new application.
void HTTP_createPendingList(HttpPendingList& list);

/// Closes and frees every request of a pending list.
void HTTP_destroyPendingList(HttpPendingList& list);

/// Destroys a pending list and creates it anew.
void HTTP_resetPending(HttpPendingList& list);

/// Hands a request to a pending list.
void HTTP_addPending(HttpPendingList& list, HttpRequestPtr request);

/// Closes a request and frees the list's share of it.
void HTTP_removePending(HttpPendingList& list, HttpRequest& request);

/// Whether the owner gave a request up unused, with HTTP_dropPendingRequest. Read on the GUI thread, just before a
/// failure of it would be shown.
bool HTTP_isAbandoned(const HttpRequest& request);

/// The ended request that a GUI message names by its id; none when it was dropped meanwhile or is still running.
HttpRequestPtr HTTP_findPending(const HttpPendingList& list, std::uint32_t id);
