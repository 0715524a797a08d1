// One HTTP request, and the list in which an application keeps the requests it has in flight.
//
// A request is shared by its owner and by the client's threads, so it may be dropped at any moment. The client writes
// it under the list lock until it has ended; from then on only the owner uses it. A GUI message names a request by its
// id, which finds nothing once the owner has dropped the request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class HttpState : std::uint8_t { NotStarted, Queued, ReadingHeaders, ReadingBody, Finished, Failed };
enum class HttpMode : std::uint8_t { Get, Post };
enum class HttpContent : std::uint8_t { Other, Text, Xml, Html };

constexpr int kHttpOk = 200;
constexpr int kHttpNotFound = 404;

/// What the head of a reply said.
struct HttpReplyHead {
    int status = kHttpNotFound;
    std::string reason;
    std::uint16_t refreshSeconds = 0;
    HttpContent content = HttpContent::Other;
    bool namesCharset = false;  ///< Its Content-Type names a charset, which wins over a document's own declaration.
    bool utf8 = false;          ///< That charset is UTF-8.
    bool expired = false;       ///< Its Date is at or after its Expires.
    /// It came in a transfer coding, such as chunks, which an HTTP/1.0 client does not read, or in a content coding,
    /// such as gzip, which this client does not decode: its body is not kept.
    bool unreadable = false;
    /// A redirect's Location was taken into the request's URL. Without it the redirect leads nowhere.
    bool located = false;
};

struct HttpRequest;
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

/// Called under the list lock, on one of the client's threads, when a request has finished or failed; for a streaming
/// request also for each piece of the body. It must not draw or touch browser state.
using HttpCompletion = void (*)(HttpRequest& request);

struct HttpRequest {
    std::uint32_t id = 0;  ///< Never 0; later requests have higher ids.
    HttpState state = HttpState::NotStarted;
    HttpMode mode = HttpMode::Get;
    std::string url;       ///< Replaced by a redirect's Location and by the URL of a Refresh header.
    std::string form;      ///< The body of a POST.
    std::size_t room = 0;  ///< The size of the requester's buffer, terminator included; kHttpStreaming for none.
    HttpReplyHead reply;
    std::string body;  ///< The body so far; for a streaming request, the piece being delivered.
    HttpCompletion completion = nullptr;
    bool dropped = false;  ///< The owner wants nothing more of it.
    /// The owner gave it up before it could use what it brought, so a failure of it is no longer the user's concern.
    bool abandoned = false;
    /// It fetches a picture of the page on screen, which stays when the picture fails: only the completion hears of it,
    /// and the user sees no failure card or status.
    bool picture = false;
};

/// The room of a request whose body is not kept but handed to its completion piece by piece.
constexpr std::size_t kHttpStreaming = 0;

/// The requests that one application owns. Used by the GUI thread only.
using HttpPendingList = std::vector<HttpRequestPtr>;

/// Whether a status sends the client on to the reply's Location.
constexpr bool HTTP_isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307;
}
