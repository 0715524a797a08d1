/*
 * Runs a small HTTP server on one thread that polls its listener and its connections about every 2
 * ms. Each round accepts new connections, reads what has arrived, and answers a complete request
 * once its path has a reply. The test's thread changes replies and reads requests under the same
 * lock that a round holds from start to end, so it sees the state between rounds.
 */
#include "tests/support/scripted_server.h"

#include "base/text.h"

#include <array>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// The second word of the request line: "GET /a?x=1 HTTP/1.0" gives "/a?x=1".
std::string_view targetOf(std::string_view request)
{
    takeUntil(request, " ");
    return takeUntil(request, " ");
}

bool isComplete(std::string_view request)
{
    if (request.find("\r\n\r\n") == request.npos)
        return false;
    std::string_view head = takeUntil(request, "\r\n\r\n");
    takeUntil(head, "Content-Length:");
    // By now the request holds only what follows the blank line, so its size is that of the body
    // received so far.
    return static_cast<int>(request.size()) >= leadingNumber(head);
}

}  // namespace

UniqueFd bindLoopbackPort(int& port)
{
    UniqueFd bound(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The address asks for port 0, which lets the kernel choose a free one; getsockname then
    // writes the choice back into the address.
    if (bind(bound.get(), generic, size) != 0 || getsockname(bound.get(), generic, &size) != 0)
        std::abort();
    port = ntohs(address.sin_port);
    return bound;
}

std::string httpOk(std::string_view body, std::string_view headers)
{
    // Each of the given headers must end in its own line break, because the one added after them
    // makes the blank line before the body.
    return std::string("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n")
        .append(headers)
        .append("\r\n")
        .append(body);
}

ScriptedServer::ScriptedServer()
{
    listener_ = bindLoopbackPort(port_);
    listen(listener_.get(), SOMAXCONN);
    thread_ = std::thread([this] {
        // The pause lies outside serveRound and thus outside the lock, which leaves the test's
        // thread time to take it.
        while (serveRound())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
}

ScriptedServer::~ScriptedServer()
{
    std::unique_lock lock(lock_);
    stopping_ = true;
    // Joining with the lock held would never end, since the thread needs it for the round in which
    // it sees stopping_.
    lock.unlock();
    thread_.join();
}

std::string ScriptedServer::url(std::string_view path) const
{
    return ("http://127.0.0.1:" + std::to_string(port_)).append(path);
}

void ScriptedServer::reply(const std::string& path, std::string bytes)
{
    const std::lock_guard lock(lock_);
    replies_[path] = std::move(bytes);
}

void ScriptedServer::hold(const std::string& path)
{
    const std::lock_guard lock(lock_);
    replies_.erase(path);
}

std::vector<std::string> ScriptedServer::requests() const
{
    const std::lock_guard lock(lock_);
    return requests_;
}

std::vector<std::string> ScriptedServer::targets() const
{
    std::vector<std::string> found;
    // The lock is taken inside requests(); taking it here as well would lock a std::mutex twice on
    // one thread.
    for (const std::string& request : requests())
        found.emplace_back(targetOf(request));
    return found;
}

std::size_t ScriptedServer::openConnections() const
{
    const std::lock_guard lock(lock_);
    return connections_.size();
}

bool ScriptedServer::serveRound()
{
    const std::lock_guard lock(lock_);
    // The listener does not block, so accept4 fails once nobody waits and the loop ends.
    while (UniqueFd accepted{accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC)})
        connections_.push_back({std::move(accepted), "", false});
    std::erase_if(connections_, [this](Connection& connection) { return !serve(connection); });
    return !stopping_;
}

/// False when the connection is done with.
bool ScriptedServer::serve(Connection& connection)
{
    std::array<char, 4096> buffer;
    // Reads in every round, even after the request is complete, since a count of 0 is how a held
    // connection shows that its peer has closed.
    const ssize_t count = recv(connection.socket.get(), buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count == 0 || (count < 0 && errno != EAGAIN))
        return false;
    connection.request.append(buffer.data(), std::max<ssize_t>(count, 0));
    if (!isComplete(connection.request))
        return true;
    // A held connection comes here every round, but the exchange lets its request be recorded only
    // once.
    if (!std::exchange(connection.complete, true))
        requests_.push_back(connection.request);

    std::string_view target = targetOf(connection.request);
    // The lookup leaves out the query, so "/a?x=1" gets the reply for "/a".
    const auto found = replies_.find(takeUntil(target, "?"));
    if (found == replies_.end())
        return true;
    // MSG_NOSIGNAL keeps a peer that has gone from ending the process by SIGPIPE. An empty reply
    // sends nothing and just closes.
    send(connection.socket.get(), found->second.data(), found->second.size(), MSG_NOSIGNAL);
    return false;
}
