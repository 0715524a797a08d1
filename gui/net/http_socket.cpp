#include "gui/net/http_socket.h"

#include "base/scope.h"
#include "gui/app_hooks.h"
#include "gui/net/http_text.h"
#include "gui/threads/threads.h"
#include "lib5183/sockets.h"
#include "platform/platform.h"

#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <syslog.h>

namespace {

/// How long a server may take to accept a connection.
constexpr int kConnectLimitMs = 10'000;
constexpr std::chrono::milliseconds kCancelCheckPeriod{100};

/// The first IPv4 address of a name, in host order; 0 when it has none.
std::uint32_t resolve(const std::string& host)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return 0;
    sockaddr_in first = {};
    std::memcpy(&first, found->ai_addr, sizeof first);
    freeaddrinfo(found);
    return ntohl(first.sin_addr.s_addr);
}

UniqueFd openSocket()
{
    UniqueFd socket(NU_Socket(AF_INET, NU_TYPE_STREAM, 0));
    if (!socket || NU_Fcntl(socket.get(), NU_SETFLAG, 1) < 0 || !NU_SetFlag_Nonblocking(socket.get()))
        return {};
    fcntl(socket.get(), F_SETFD, FD_CLOEXEC);
    if (const int tos = SET_getServicesTos(); tos >= 0 && tos <= UINT8_MAX)
        HTTP_setSocketOption(socket.get(), IPPROTO_IP, IP_TOS, tos);
    return socket;
}

/// A refused socket becomes writable too; only its error tells it from a connected one.
bool hasNoError(int socket)
{
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool awaitConnection(int socket, const std::string& host, const std::function<bool()>& wanted)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(plat_peerPatienceMs(kConnectLimitMs));
    while (!GUI_waitForDescriptor(socket, POLLOUT, kCancelCheckPeriod)) {
        if (GUI_threadMustEnd() || !wanted())
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            plat_log(LOG_ERR, "failed to connect to %s\n", host.c_str());
            return false;
        }
    }
    return hasNoError(socket);
}

}  // namespace

int HTTP_connect(std::uint32_t address, std::uint16_t port, const std::string& host,
                 const std::function<bool()>& wanted)
{
    const NuAddress peer = {AF_INET, port, address != 0 ? address : resolve(host)};
    UniqueFd socket = openSocket();
    if (!socket || peer.address == 0)
        return -1;
    const bool connected =
        NU_Connect(socket.get(), &peer) >= 0 || (errno == EINPROGRESS && awaitConnection(socket.get(), host, wanted));
    return connected ? socket.release() : -1;
}

int HTTP_connectToHost(const std::string& host)
{
    return HTTP_connect(0, kHttpDefaultPort, host);
}

void HTTP_closeSocket(int socket)
{
    NU_Close_Socket(socket);
}

int HTTP_setSocketOption(int socket, int level, int option, int value)
{
    return setsockopt(socket, level, option, &value, sizeof value);
}

int HTTP_bind(int socket, std::uint16_t port)
{
    sockaddr_in any = {};
    any.sin_family = AF_INET;
    any.sin_port = htons(port);
    return bind(socket, reinterpret_cast<const sockaddr*>(&any), sizeof any);
}

int HTTP_listen(int socket, int backlog)
{
    return listen(socket, backlog);
}

int HTTP_accept(int socket)
{
    return accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
}
