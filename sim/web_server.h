// The simulator's web server, on loopback only. It plays the servers that the telephone talks to (sample services and
// the authentication URL) and the telephone's own web server, which relays pushed objects and screen shots.
//
//   GET  /pages/NAME                     a page of sim/pages/, or one that a test published
//   GET  /echo                           a Text object that lists the query (POST: the form) it was sent
//   POST /authenticate                   "AUTHORIZED" for the push user's UserID and Password
//   POST /push                           XML=OBJECT, or the object as it is, with Basic credentials; answers what
//                                        gui answered. An object that gui would cut (over 20,479 bytes from its
//                                        first '<') is refused with 413, and a body without an object with 400, each
//                                        with a line that says why; no answer from gui is 504, with a line too.
//   GET  /screenshot                     with Basic credentials; the screen as a BMP file
//
// A push or a screen shot without credentials is answered 401, as one whose credentials gui refused, and does not
// reach gui: HTTP clients ask without them first.
//
// The HTTP library refuses a request line or a header line of more than 8,192 characters; that limit is built into it.
#pragma once

#include "sim/worker.h"

#include <map>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

struct WebSettings {
    int port = 0;  ///< 0: any free one
    std::string pushUser = "demo", pushPassword = "demo";
};

struct WebRequest {
    std::string method, path;
    std::string target;  ///< the path with its query, as it was sent
    std::string body;
};

/// What gui answered to a push.
struct PushAnswer {
    int result;  ///< a PushResult
    std::string body;
};

class WebServer {
public:
    /// Binds the port, or throws.
    explicit WebServer(WebSettings settings);
    ~WebServer();

    /// For adding routes before start().
    httplib::Server& routes() { return *server_; }
    void start();
    void stop();

    /// "http://127.0.0.1:port".
    const std::string& url() const { return url_; }

    /// Serves a page at "/pages/NAME" beside the samples, and returns its URL. "{{base}}" in it stands for url().
    std::string publish(const std::string& name, const std::string& contents);

    /// Relays a request body ("XML=..." or "Screenshot") to gui.
    PushAnswer relay(const std::string& body, const std::string& user, const std::string& password);

    /// Pushes an object as the user that the authentication URL knows.
    PushAnswer push(const std::string& object);

    /// The requests for pages, the echo and the authentication URL.
    Journal<WebRequest> requests;

private:
    void addServiceRoutes();
    void servePage(const std::string& name, httplib::Response& response);
    void serveRelay(const std::string& body, const httplib::Request& request, httplib::Response& response);

    WebSettings settings_;
    std::unique_ptr<httplib::Server> server_;
    std::string url_;
    std::mutex pagesMutex_, relayMutex_;
    std::map<std::string, std::string> pages_;
    std::thread thread_;
};
