#include "secd_common/sec_net_util.h"

#include "base/scope.h"
#include "base/text.h"
#include "secd_common/sec_log.h"

#include <arpa/inet.h>
#include <netdb.h>

namespace {

constexpr char kLogSource[] = "secd_common/sec_net_util";
constexpr std::size_t kMaxQuadLength = 16;
constexpr std::size_t kMaxHostLength = 63;

/// The status flags of a descriptor, or -1. `function` is the one that was called.
int statusFlags(int fd, const char* function)
{
    if (fd < 0) {
        SEC_LOG_AS(function, Error, "invalid sock %d", fd);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0)
        SEC_LOG_AS(function, Error, "fcntl() F_GETFL failed on sock %d", fd);
    return flags;
}

int switchBlocking(int fd, bool blocking, const char* function)
{
    const int flags = statusFlags(fd, function);
    if (flags < 0)
        return 1;
    if (fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0)
        return 0;
    SEC_LOG_AS(function, Error, "failed to set %s on sock %d", blocking ? "blocking" : "non-blocking", fd);
    return 1;
}

}  // namespace

bool isBlocking(int fd)
{
    const int flags = statusFlags(fd, __func__);
    return flags >= 0 && !(flags & O_NONBLOCK);
}

int setBlocking(int fd)
{
    return switchBlocking(fd, true, __func__);
}

int setNonBlocking(int fd)
{
    return switchBlocking(fd, false, __func__);
}

bool sec_hasSlash(std::string_view text)
{
    return text.find('/') != std::string_view::npos;
}

bool sec_isDottedQuad(std::string_view text)
{
    text = textHead(text, kMaxQuadLength);
    if (std::ranges::count(text, '.') != 3)
        return false;
    for (int field = 0; field < 4; ++field) {
        if (!parseNumber<std::uint8_t>(takeUntil(text, ".")))
            return false;
    }
    return true;
}

std::string sec_hostToAddr(const char* host)
{
    addrinfo wanted = {};
    wanted.ai_family = AF_INET;
    addrinfo* first = nullptr;
    if (!host || getaddrinfo(host, nullptr, &wanted, &first) != 0)
        return {};
    const std::unique_ptr<addrinfo, ReleaseWith<freeaddrinfo>> found(first);
    char dotted[INET_ADDRSTRLEN];
    return getnameinfo(found->ai_addr, found->ai_addrlen, dotted, sizeof dotted, nullptr, 0, NI_NUMERICHOST) == 0
               ? dotted
               : "";
}

std::string sec_addrToHost(const char* address)
{
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    char host[NI_MAXHOST];
    if (!address || inet_aton(address, &peer.sin_addr) == 0 ||
        getnameinfo(reinterpret_cast<const sockaddr*>(&peer), sizeof peer, host, sizeof host, nullptr, 0,
                    NI_NAMEREQD) != 0)
        return {};
    const std::string_view name = host;
    const auto letter = std::ranges::find_if(name, [](char c) { return asciiLower(c) >= 'a' && asciiLower(c) <= 'z'; });
    return std::string(textHead({letter, name.end()}, kMaxHostLength));
}
