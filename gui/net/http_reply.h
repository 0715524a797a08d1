// The parser of an HTTP reply. It knows no socket, and its result does not depend on how the reply is cut into pieces.
#pragma once

#include "gui/net/http_cookies.h"
#include "gui/net/http_request.h"
#include "gui/net/http_text.h"

/// What is kept between two pieces of one reply.
struct HttpReplyParser {
    std::string line;  ///< The header line being gathered.
    std::optional<std::size_t> remaining;
    std::int32_t date = kHttpNoDate;
    std::int32_t expires = kHttpNoDate;
    bool sawBody = false;
};

/// Takes the next piece of the reply into a request that is reading, and moves its state on, as far as Finished. A
/// streaming request's completion is given each piece of the body. The cookies that `server` sets go into the jar.
void HTTP_onResponseData(HttpReplyParser& parser, HttpRequest& request, HttpCookieJar& jar, const HttpTarget& server,
                         std::string_view data);
