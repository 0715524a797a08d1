/*
 * Creates requests, keeps the list of transfers in flight and takes them off it again. A new
 * request gets its URL parsed, an id, a transfer at the front of the list and a message to the
 * connecting thread. Ending, freeing and cancelling all pass through HTTP_closeRequest. ListLock
 * guards the list and must allow nesting, since HTTP_freeRequest holds it while HTTP_closeRequest
 * takes it again.
 */
#include "gui/net/http_client.h"

#include "base/build_variant.h"
#include "gui/net/http_socket.h"
#include "gui/net/http_transfers.h"
#include "gui/runtime/href.h"
#include "gui/runtime/pool.h"
#include "lib5183/config_status.h"

#include <algorithm>
#include <sys/socket.h>

namespace {

constexpr int kWlanAwakeMilliseconds = 2000;

/// What the user can cancel. The POST that authenticates a pusher has nothing to do with the page on screen.
bool isFetch(const HttpTransferPtr& transfer)
{
    return transfer->request->mode == HttpMode::Get && !transfer->cancelled;
}

void enqueue(const HttpRequestPtr& request, HttpTarget target)
{
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->request = request;
    transfer->target = std::move(target);
    // The state is set and the transfer linked before the message goes out, so the woken thread
    // finds work on the list.
    request->state = HttpState::Queued;
    HTTP_linkRequest(std::move(transfer));
    GUI_sendQueue(HTTP_client().connectQueue, kHttpMessageWork, request->id);
}

HttpRequestPtr newRecord(std::string_view url, std::size_t room, HttpCompletion completion)
{
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->room = room;
    request->completion = completion;
    return request;
}

/// The record is complete before the client's threads can see it.
HttpRequestPtr start(HttpRequestPtr request)
{
    auto target = HTTP_parseUrl(GUI_unescapeValue(request->url));
    if (target && !kSecondBuild)
        incrWlanActiveTimeStatus(kWlanAwakeMilliseconds);
    // One lock covers the id and the linking, so ids fall from the front of the list to its back.
    // A URL that does not parse still uses up an id, but the request is never linked and its
    // completion never runs.
    const ListLock lock;
    request->id = ++HTTP_client().lastId;
    if (target)
        enqueue(request, std::move(*target));
    return request;
}

}  // namespace

HttpTransfer::~HttpTransfer()
{
    // A thread that still holds a share of the transfer keeps the descriptor open, so its number
    // cannot be reused under that thread.
    if (socket >= 0)
        HTTP_closeSocket(socket);
}

HttpClientState& HTTP_client()
{
    // Never destroyed: the client's threads may still run while the process exits.
    static auto* const client = new HttpClientState;
    return *client;
}

void HTTP_initClient()
{
    HTTP_client();
}

HttpRequestPtr HTTP_newRequest(std::string_view url, std::size_t room, HttpCompletion completion, HttpMode mode,
                               std::string_view form)
{
    HttpRequestPtr request = newRecord(url, room, completion);
    request->mode = mode;
    request->form = form;
    return start(std::move(request));
}

HttpRequestPtr HTTP_newPictureRequest(std::string_view url, std::size_t room, HttpCompletion completion)
{
    HttpRequestPtr request = newRecord(url, room, completion);
    request->picture = true;
    return start(std::move(request));
}

// Matches by address, not by id or URL. It takes no lock, so the caller must hold ListLock.
HttpTransferPtr HTTP_findRequest(const HttpRequest& request)
{
    for (const HttpTransferPtr& transfer : HTTP_client().transfers)
        if (transfer->request.get() == &request)
            return transfer;
    return nullptr;
}

void HTTP_linkRequest(HttpTransferPtr transfer)
{
    auto& transfers = HTTP_client().transfers;
    // The newest stands first: HTTP_cancelRequests takes the first fetch it meets for the newest.
    transfers.insert(transfers.begin(), std::move(transfer));
}

void HTTP_unlinkRequest(const HttpRequest& request)
{
    std::erase(HTTP_client().transfers, HTTP_findRequest(request));
}

bool HTTP_isQueued(const HttpRequest& request)
{
    const ListLock lock;
    return HTTP_findRequest(request) != nullptr;
}

bool HTTP_isConnecting()
{
    const ListLock lock;
    return std::ranges::any_of(HTTP_client().transfers, [](const HttpTransferPtr& transfer) {
        return isFetch(transfer) && !transfer->request->picture && transfer->request->state == HttpState::Queued;
    });
}

void HTTP_closeRequest(HttpRequest& request)
{
    const ListLock lock;
    // This share keeps the transfer alive while it is unlinked. A second close finds nothing and
    // does nothing.
    const HttpTransferPtr transfer = HTTP_findRequest(request);
    if (!transfer)
        return;
    // Wakes a thread that waits on the socket; the descriptor goes with the last share of the transfer.
    if (transfer->socket >= 0)
        shutdown(transfer->socket, SHUT_RDWR);
    HTTP_unlinkRequest(request);
}

void HTTP_freeRequest(HttpRequest& request)
{
    const ListLock lock;
    // Set even when the request has already left the client's list, so that pending lists skip an
    // ended one too.
    request.dropped = true;
    HTTP_closeRequest(request);
}

void HTTP_endRequest(HttpRequest& request, HttpState state)
{
    request.state = state;
    // Unlinked before the completion runs, which therefore sees the final state and a request that
    // is no longer queued.
    HTTP_closeRequest(request);
    if (request.completion)
        request.completion(request);
}

void HTTP_cancelRequests()
{
    const ListLock lock;
    const auto& transfers = HTTP_client().transfers;
    const auto newest = std::ranges::find_if(transfers, isFetch);
    if (newest == transfers.end())
        return;
    // This erases from the vector that `newest` points into, so the iterator must not be used
    // afterwards.
    HTTP_freeRequest(*(*newest)->request);
    // With GET 7, POST 6 and GET 5 on the list, 7 is already gone without its completion, 5 is
    // marked here and 6 carries on. The message below wakes the receiving thread, which ends the
    // marked ones.
    for (const HttpTransferPtr& transfer : transfers)
        transfer->cancelled = transfer->request->mode == HttpMode::Get;
    if (!transfers.empty())
        GUI_sendQueue(HTTP_client().receiveQueue, kHttpMessageAbort, transfers.front()->request->id);
}

void HTTP_abortAll(bool onlyCancelled)
{
    const ListLock lock;
    // Works on a copy, because each HTTP_endRequest erases from the list itself.
    const std::vector<HttpTransferPtr> transfers = HTTP_client().transfers;
    for (const HttpTransferPtr& transfer : transfers)
        if (transfer->cancelled || !onlyCancelled)
            HTTP_endRequest(*transfer->request, HttpState::Failed);
}

void HTTP_clearCookies()
{
    const ListLock lock;
    HTTP_client().cookies = {};
}
