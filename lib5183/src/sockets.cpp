#include "lib5183/sockets.h"

#include "base/build_variant.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kBitsPerWord = 32;
constexpr unsigned kTicksPerSecond = 100;
constexpr unsigned kMicrosecondsPerTick = kSecondBuild ? 10 : 10000;

static_assert(sizeof(NuFdSet) == sizeof(fd_set));

int narrow(int value)
{
    return static_cast<int16_t>(value);
}

bool fitsSet(int fd)
{
    return fd >= 0 && fd < FD_SETSIZE;
}

int systemSocketType(int type)
{
    switch (type) {
    case NU_TYPE_STREAM: return SOCK_STREAM;
    case NU_TYPE_DGRAM: return SOCK_DGRAM;
    case NU_TYPE_RAW: return SOCK_RAW;
    case NU_TYPE_SEQPACKET: return SOCK_SEQPACKET;
    case NU_TYPE_RDM: return SOCK_RDM;
    default: return type;
    }
}

int setNonblocking(int fd, bool on)
{
    const int flags = fcntl(narrow(fd), F_GETFL);
    return flags >= 0 && fcntl(narrow(fd), F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) == 0;
}

/// Lends a set to select, whose own type has the same bits but may be aligned more strictly.
class LentSet {
public:
    explicit LentSet(NuFdSet* set) : set_(set)
    {
        if (set_)
            std::memcpy(&native_, set_, sizeof native_);
    }
    LentSet(const LentSet&) = delete;
    LentSet& operator=(const LentSet&) = delete;
    ~LentSet()
    {
        if (set_)
            std::memcpy(set_, &native_, sizeof native_);
    }

    fd_set* get() { return set_ ? &native_ : nullptr; }

private:
    NuFdSet* set_;
    fd_set native_ = {};
};

}  // namespace

int NU_Socket(int family, int type, int protocol)
{
    return socket(narrow(family), systemSocketType(type), narrow(protocol));
}

int NU_Connect(int fd, const NuAddress* peer)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(peer->port);
    address.sin_addr.s_addr = htonl(peer->address);
    return connect(narrow(fd), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int NU_Send(int fd, const void* data, int length, int flags)
{
    return static_cast<int>(send(narrow(fd), data, static_cast<uint16_t>(length), narrow(flags) | MSG_NOSIGNAL));
}

int NU_Recv(int fd, void* buffer, int size, int flags)
{
    return static_cast<int>(recv(narrow(fd), buffer, static_cast<uint16_t>(size), narrow(flags)));
}

int NU_Select(int count, NuFdSet* readable, NuFdSet* writable, NuFdSet* failed, unsigned ticks)
{
    timeval limit = {};
    limit.tv_sec = static_cast<time_t>(ticks / kTicksPerSecond);
    limit.tv_usec = static_cast<suseconds_t>(ticks % kTicksPerSecond) * static_cast<suseconds_t>(kMicrosecondsPerTick);
    LentSet sets[] = {LentSet(readable), LentSet(writable), LentSet(failed)};
    const int ready =
        select(count < FD_SETSIZE ? count : FD_SETSIZE, sets[0].get(), sets[1].get(), sets[2].get(), &limit);
    if (ready > 0)
        return NU_SUCCESS;
    return ready == 0 || errno == EINTR ? NU_TIMEOUT : NU_FAILURE;
}

int NU_Close_Socket(int fd)
{
    return close(narrow(fd));
}

int NU_Is_Connected(int fd)
{
    return narrow(fd) >= 0;
}

int NU_Push(int /*fd*/)
{
    return 0;
}

int NU_Fcntl(int fd, int command, int /*value*/)
{
    return fcntl(narrow(fd), command == NU_SETFLAG ? F_SETFL : command, 0);
}

int NU_SetFlag_Nonblocking(int fd)
{
    return setNonblocking(fd, true);
}

int NU_SetFlag_Blocking(int fd)
{
    return setNonblocking(fd, false);
}

void NU_FD_Init(NuFdSet* set)
{
    *set = {};
}

void NU_FD_Set(int fd, NuFdSet* set)
{
    if (fitsSet(fd))
        set->words[fd / kBitsPerWord] |= 1U << fd % kBitsPerWord;
}

int NU_FD_Check(int fd, const NuFdSet* set)
{
    return fitsSet(fd) && (set->words[fd / kBitsPerWord] >> fd % kBitsPerWord & 1U) != 0;
}

int tftpSetSource(uint32_t /*address*/, int /*port*/)
{
    return 0;
}

int tftpGet(const char* /*path*/, char* /*buffer*/, int /*size*/)
{
    return 0;
}

int tftpCloseSource(int source)
{
    return source;
}

int NU_Dhcp_Release(int value)
{
    return value;
}

int ipcheck(void)
{
    return 0;
}
