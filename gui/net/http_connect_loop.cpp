// The Main thread's share of the HTTP client: it connects one request after the other and sends their texts.
#include "base/text.h"
#include "gui/net/http_client.h"
#include "gui/net/http_reports.h"
#include "gui/net/http_request_text.h"
#include "gui/net/http_socket.h"
#include "gui/net/http_transfers.h"
#include "gui/runtime/pool.h"
#include "gui/threads/threads.h"
#include "lib5183/addresses.h"
#include "lib5183/sockets.h"
#include "lib5183/utilities.h"

#include <netinet/in.h>

namespace {

constexpr const char* kConnectQueuePath = "/var/tmp/HTTP2MSG";

HttpTransferPtr oldestWaiting()
{
    const ListLock lock;
    HttpTransferPtr oldest;
    for (const HttpTransferPtr& transfer : HTTP_client().transfers)
        if (transfer->request->state == HttpState::Queued && !transfer->cancelled)
            oldest = transfer;
    return oldest;
}

bool isWanted(const HttpTransfer& transfer)
{
    const ListLock lock;
    return !transfer.cancelled && HTTP_isQueued(*transfer.request);
}

/// A dotted host in host order; 0 for a name.
std::uint32_t dottedAddress(const std::string& host)
{
    std::uint32_t address = 0;
    if (!host.empty() && isDigit(host.front()))
        StringToIpAddr(&address, host.c_str());
    return ntohl(address);
}

/// Hands the result of connecting to the transfer. Returns its Cookie line, or nothing when there is nothing to send.
std::optional<std::string> adoptSocket(HttpTransfer& transfer, int socket)
{
    const ListLock lock;
    transfer.socket = socket;
    if (!isWanted(transfer) || GUI_threadMustEnd())
        return std::nullopt;
    if (socket < 0) {
        nprintf("Connection failed\n");
        HTTP_endRequest(*transfer.request, HttpState::Failed);
        if (!transfer.request->picture)
            GUI_runOnGuiThread([request = transfer.request] {
                if (!HTTP_isAbandoned(*request))  // what the owner shows now came later
                    GUI_showConnectionFailure();
            });
        return std::nullopt;
    }
    transfer.request->state = HttpState::ReadingHeaders;
    transfer.lastData = std::chrono::steady_clock::now();
    return HTTP_buildCookieHeader(HTTP_client().cookies, transfer.target);
}

void connectAndSend(HttpTransfer& transfer)
{
    const HttpTarget& target = transfer.target;
    const HttpRequest& request = *transfer.request;
    const int socket =
        HTTP_connect(dottedAddress(target.host), target.port, target.host, [&] { return isWanted(transfer); });
    const auto cookieLine = adoptSocket(transfer, socket);
    if (!cookieLine)
        return;
    NU_Push(socket);
    // A send that fails shows as a closed or silent connection, which the HTTP thread reports.
    if (request.mode == HttpMode::Post)
        HTTP_sendPost(socket, target, request.form);
    else
        HTTP_sendGet(socket, target, *cookieLine);
    GUI_sendQueue(HTTP_client().receiveQueue, kHttpMessageWork, request.id);
    GUI_announceConnection();
}

}  // namespace

void HTTP_connectLoop()
{
    GuiQueue& queue = HTTP_client().connectQueue;
    GUI_createQueue(queue, kConnectQueuePath);
    while (!GUI_threadMustEnd()) {
        if (const HttpTransferPtr transfer = oldestWaiting())
            connectAndSend(*transfer);
        else
            GUI_waitForFrame(queue);
    }
    HTTP_abortAll();
    GUI_closeQueue(queue);
}
