// The address of a UNIX socket that is known by a path of the telephone.
#pragma once

#include "base/text.h"
#include "platform/platform.h"

#include <sys/socket.h>
#include <sys/un.h>

struct UnixAddress {
    sockaddr_un address = {AF_UNIX, {}};
    socklen_t length = 0;  ///< stays 0, which no call accepts, when the path does not fit

    explicit UnixAddress(const char* path)
    {
        const PlatPath mapped = plat_path(path);
        if (const std::size_t size = copyText(address.sun_path, mapped.text); mapped.text[size] == '\0')
            length = offsetof(sockaddr_un, sun_path) + size;
    }

    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

/// bind and connect on paths of the telephone.
inline int plat_bind(int fd, const char* path)
{
    const UnixAddress local(path);
    return bind(fd, local.get(), local.length);
}

inline int plat_connect(int fd, const char* path)
{
    const UnixAddress peer(path);
    return connect(fd, peer.get(), peer.length);
}
