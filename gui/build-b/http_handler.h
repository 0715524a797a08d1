// Serves one HTTP request on a connected socket as a push. Nothing listens for such connections, and the client gets
// no answer: a build that serves requests must add both.
#pragma once

#include "gui/build-b/http_reader.h"

enum class HttpdMethod { Get = 0, Post = 1 };

/// A connection that reads what has already arrived on a socket.
HttpdConnection HTTPD_openConnection(int socket);

/// Authenticates the client and hands the "XML=" field of its POST to the XML services application. It may wait for
/// the authentication server, so it is not for the GUI thread.
void HTTPD_handleRequest(HttpdConnection& connection, HttpdMethod method);
