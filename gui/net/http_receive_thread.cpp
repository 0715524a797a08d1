// The HTTP thread: it receives on every open request, and ends those that are complete, silent or cancelled.
#include "base/build_variant.h"
#include "gui/net/http_client.h"
#include "gui/net/http_reports.h"
#include "gui/net/http_transfers.h"
#include "gui/runtime/pool.h"
#include "gui/threads/threads.h"
#include "lib5183/sockets.h"

#include <array>
#include <cerrno>

namespace {

constexpr const char* kReceiveQueuePath = "/var/tmp/HTTPMSG";
constexpr std::size_t kReceiveSize = 1549;
constexpr std::chrono::seconds kSilenceLimit{30};

/// A whole second, because the two libraries scale anything shorter differently. New work does not wait for it: the
/// thread's queue is among the descriptors, and closing a request makes its socket readable.
constexpr unsigned kRoundTicks = 100;

bool isReading(const HttpTransfer& transfer)
{
    const HttpState state = transfer.request->state;
    return (state == HttpState::ReadingHeaders || state == HttpState::ReadingBody) && !transfer.cancelled &&
           HTTP_isQueued(*transfer.request);
}

std::vector<HttpTransferPtr> readingTransfers()
{
    const ListLock lock;
    std::vector<HttpTransferPtr> reading = HTTP_client().transfers;
    std::erase_if(reading, [](const HttpTransferPtr& transfer) { return !isReading(*transfer); });
    return reading;
}

/// The failure cards, as the telephone's own decks name them.
constexpr std::string_view kUnansweredCard = "error";
constexpr std::string_view kSilentCard = "httpfail";

/// Posted by the GUI thread, so that it follows whatever the owner posts about the same reply; and not when the owner
/// has given the request up meanwhile, for what it shows now came later. Only a card that the telephone carries is
/// asked for: an application whose cards come from a server would fetch it from the server that has just failed, whose
/// next failure would ask for it again, without end and without a key pressed.
void showCard(const HttpRequestPtr& request, std::string_view card)
{
    GUI_runOnGuiThread([request, card] { GUI_showFailureCard(request, card); });
}

void receiveOn(HttpTransfer& transfer)
{
    std::array<char, kReceiveSize> buffer;
    const int count = NU_Recv(transfer.socket, buffer.data(), buffer.size(), 0);
    if (count > 0)
        HTTP_onSocketEvent(transfer, HttpSocketEvent::Data, {buffer.data(), static_cast<std::size_t>(count)});
    else if (count == 0 || (errno != EAGAIN && errno != EINTR))
        HTTP_onSocketEvent(transfer, HttpSocketEvent::Closed);
}

void receiveRound(GuiQueue& queue, const std::vector<HttpTransferPtr>& reading)
{
    NuFdSet ready;
    NU_FD_Init(&ready);
    NU_FD_Set(queue.fd, &ready);
    int highest = queue.fd;
    for (const HttpTransferPtr& transfer : reading) {
        NU_FD_Set(transfer->socket, &ready);
        highest = std::max(highest, transfer->socket);
    }
    if (NU_Select(highest + 1, &ready, nullptr, nullptr, kRoundTicks) != NU_SUCCESS)
        return;
    if (NU_FD_Check(queue.fd, &ready))
        GUI_pollFrame(queue);
    for (const HttpTransferPtr& transfer : reading)
        if (NU_FD_Check(transfer->socket, &ready))
            receiveOn(*transfer);
}

}  // namespace

void HTTP_onSocketEvent(HttpTransfer& transfer, HttpSocketEvent event, std::string_view data)
{
    const ListLock lock;
    HttpRequest& request = *transfer.request;
    if (!isReading(transfer))
        return;
    if (event == HttpSocketEvent::Data) {
        transfer.lastData = std::chrono::steady_clock::now();
        HTTP_onResponseData(transfer.parser, request, HTTP_client().cookies, transfer.target, data);
        if (request.state == HttpState::Finished && !request.dropped)
            HTTP_endRequest(request, HttpState::Finished);
        return;
    }
    const bool unanswered = !transfer.parser.sawBody && !HTTP_isRedirect(request.reply.status);
    const bool reported = unanswered && !request.picture;  // a picture's page stays as it is
    HTTP_endRequest(request, HttpState::Finished);
    if (reported && event == HttpSocketEvent::Closed)
        showCard(transfer.request, kUnansweredCard);
    else if (reported && !kSecondBuild)
        showCard(transfer.request, kSilentCard);
}

void HTTP_endSilentRequests(std::chrono::steady_clock::time_point now)
{
    const ListLock lock;
    for (const HttpTransferPtr& transfer : readingTransfers())
        if (now - transfer->lastData >= kSilenceLimit)
            HTTP_onSocketEvent(*transfer, HttpSocketEvent::Silent);
}

void HTTP_receiveThread()
{
    HTTP_initClient();
    GuiQueue& queue = HTTP_client().receiveQueue;
    GUI_createQueue(queue, kReceiveQueuePath);
    while (!GUI_threadMustEnd()) {
        HTTP_abortAll(/*onlyCancelled=*/true);
        HTTP_endSilentRequests(std::chrono::steady_clock::now());
        if (const auto reading = readingTransfers(); !reading.empty())
            receiveRound(queue, reading);
        else
            GUI_waitForFrame(queue);
    }
    HTTP_abortAll();
    GUI_closeQueue(queue);
}
