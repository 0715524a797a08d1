// The bytes of a request. Servers rely on their shape: "Host:" has no blank after it, and a POST has no Host line.
#pragma once

#include "gui/net/http_text.h"

/// Sends a GET; `cookieLine` may be empty. False when the peer did not take it.
bool HTTP_sendGet(int socket, const HttpTarget& target, std::string_view cookieLine);

/// Sends a POST with a form as its body. False when the peer did not take it.
bool HTTP_sendPost(int socket, const HttpTarget& target, std::string_view form);
