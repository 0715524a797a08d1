// A security daemon on a real datagram socket, which answers as the test tells it to, in literal bytes.
#pragma once

#include "platform/unix_address.h"
#include "tests/support/pipe_reader.h"

#include <functional>
#include <poll.h>
#include <thread>

/// A reply to `request`, with its type and id.
inline std::string replyTo(const std::string& request, const std::string& body = {}, std::uint32_t status = 0,
                           std::uint32_t errorClass = 0, std::uint32_t subError = 0, const std::string& text = {})
{
    return request.substr(0, 8) + wordBytes({status, errorClass, subError}) + zeroPadded(text, 64) + body;
}

class ScriptedDaemon {
public:
    using Datagrams = std::vector<std::string>;
    /// Gives the datagrams to send for one request. Runs on the daemon's thread.
    using Script = std::function<Datagrams(const std::string& request)>;

    explicit ScriptedDaemon(Script script) : script_(std::move(script))
    {
        plat_bind(socket_.get(), "/tmp/secSrvrSock");
        thread_ = std::jthread([this](const std::stop_token& stop) { serve(stop); });
    }

    /// Answers every request Ok, with this body.
    explicit ScriptedDaemon(const std::string& body = {})
        : ScriptedDaemon([body](const std::string& request) { return Datagrams{replyTo(request, body)}; })
    {
    }

    ~ScriptedDaemon() { plat_unlink("/tmp/secSrvrSock"); }

    Datagrams requests()
    {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

    void forgetRequests()
    {
        const std::lock_guard lock(mutex_);
        requests_.clear();
    }

private:
    void serve(const std::stop_token& stop)
    {
        for (pollfd readable = {socket_.get(), POLLIN, 0}; !stop.stop_requested();) {
            if (poll(&readable, 1, 5) > 0)
                answerOne();
        }
    }

    void answerOne()
    {
        sockaddr_storage sender = {};
        socklen_t length = sizeof sender;
        std::string request(512, '\0');
        request.resize(
            recvfrom(socket_.get(), request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length));
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
        for (const std::string& reply : script_(request))
            sendto(socket_.get(), reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&sender), length);
    }

    Script script_;
    UniqueFd socket_{socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    std::mutex mutex_;
    Datagrams requests_;
    std::jthread thread_;
};
