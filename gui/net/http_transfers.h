// The HTTP client's own state, shared by its three source files: the list of requests in flight and the cookie jar.
// Everything here is used under the list lock.
#pragma once

#include "gui/net/http_reply.h"
#include "gui/runtime/queue.h"

#include <chrono>

/// A request while the client works on it. A thread that waits on the socket holds a share, so the descriptor is
/// never closed, or given to another connection, under it.
struct HttpTransfer {
    HttpRequestPtr request;
    HttpTarget target;
    HttpReplyParser parser;
    int socket = -1;
    std::chrono::steady_clock::time_point lastData;
    bool cancelled = false;  ///< The HTTP thread is to abort it.

    ~HttpTransfer();
};
using HttpTransferPtr = std::shared_ptr<HttpTransfer>;

/// The kinds of message on the client's queues. They only wake a thread; the list says what there is to do.
constexpr int kHttpMessageWork = 0;
constexpr int kHttpMessageAbort = 1;

struct HttpClientState {
    std::vector<HttpTransferPtr> transfers;  ///< Newest first.
    HttpCookieJar cookies;
    std::uint32_t lastId = 0;
    GuiQueue connectQueue;
    GuiQueue receiveQueue;
};

/// The one client.
HttpClientState& HTTP_client();

/// The transfer of a request, while that is on the list.
HttpTransferPtr HTTP_findRequest(const HttpRequest& request);

/// Puts a transfer at the front of the list.
void HTTP_linkRequest(HttpTransferPtr transfer);

/// Takes a request off the list.
void HTTP_unlinkRequest(const HttpRequest& request);

/// Closes a request in its final state and calls its completion.
void HTTP_endRequest(HttpRequest& request, HttpState state);

/// Fails every request on the list, or only the cancelled ones, through their completions.
void HTTP_abortAll(bool onlyCancelled = false);

enum class HttpSocketEvent { Data, Closed, Silent };

/// Takes what happened on the socket of a transfer that is reading its reply.
void HTTP_onSocketEvent(HttpTransfer& transfer, HttpSocketEvent event, std::string_view data = {});

/// Ends the requests whose servers have sent nothing for thirty seconds.
void HTTP_endSilentRequests(std::chrono::steady_clock::time_point now);
