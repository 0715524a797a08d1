// A loopback server that answers with exactly the bytes it is given, or never, and keeps what it was sent.
#pragma once

#include "base/scope.h"

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();

    /// The URL of a path, which begins with "/".
    std::string url(std::string_view path = "") const;

    /// Answers requests for a path, whatever their query, with these bytes and closes. Requests for a path without a
    /// reply are held: they get theirs once it is given.
    void reply(const std::string& path, std::string bytes);

    /// Holds later requests for a path again.
    void hold(const std::string& path);

    /// Every request so far, whole.
    std::vector<std::string> requests() const;

    /// Their paths with their queries.
    std::vector<std::string> targets() const;

    /// The connections that neither side has closed.
    std::size_t openConnections() const;

private:
    struct Connection {
        UniqueFd socket;
        std::string request;
        bool complete = false;
    };

    bool serveRound();
    bool serve(Connection& connection);

    UniqueFd listener_;
    int port_ = 0;
    mutable std::mutex lock_;
    bool stopping_ = false;
    std::map<std::string, std::string, std::less<>> replies_;
    std::vector<Connection> connections_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

/// A socket bound to a free loopback port, which refuses connections unless it is made to listen.
UniqueFd bindLoopbackPort(int& port);

/// A 200 reply with a Content-Length; `headers` are whole lines.
std::string httpOk(std::string_view body, std::string_view headers = "Content-Type: text/xml\r\n");
