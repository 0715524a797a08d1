#include "lib5183/sockets.h"

#include "base/build_variant.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

// The function must be missing from the second build's exports, which `if constexpr (kSecondBuild)` cannot arrange.
#if !PHONE_SECOND_BUILD

#include <cerrno>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <syslog.h>

namespace {

constexpr int kNoTypeOfService = -1;
constexpr int kNoDatagram = -2;
constexpr int kAttempts = 6;
constexpr int kRetryMicroseconds = 20;

bool askForTypeOfService(int fd, int on)
{
    return setsockopt(fd, IPPROTO_IP, IP_RECVTOS, &on, sizeof on) == 0;
}

bool receiveSoon(int fd, msghdr& message)
{
    for (int attempt = 1; recvmsg(fd, &message, MSG_DONTWAIT) < 0; ++attempt) {
        if (errno != EAGAIN || attempt == kAttempts)
            return false;
        NU_Sleep_Usec(kRetryMicroseconds);
    }
    return true;
}

int receiveTypeOfService(int fd)
{
    char datagram[1024];
    alignas(cmsghdr) char control[256];
    iovec data = {datagram, sizeof datagram};
    msghdr message = {};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (!receiveSoon(fd, message)) {
        plat_log(LOG_ERR, "getDSCPValue : recvmsg failed err=%m(%d)\n", errno);
        return kNoDatagram;
    }
    for (cmsghdr* item = CMSG_FIRSTHDR(&message); item; item = CMSG_NXTHDR(&message, item)) {
        if (item->cmsg_level == IPPROTO_IP && item->cmsg_type == IP_TOS)
            return *CMSG_DATA(item);
    }
    return kNoTypeOfService;
}

}  // namespace

int getDSCPValue(int fd)
{
    if (!askForTypeOfService(fd, 1)) {
        std::printf("getDSCPValue : setting IP_RECVTOS failed err=%m\n");
        return kNoTypeOfService;
    }
    const int typeOfService = receiveTypeOfService(fd);
    if (!askForTypeOfService(fd, 0))
        plat_log(LOG_DEBUG, "getDSCPValue : setting IP_RECVTOS failed err=%m\n");
    return typeOfService;
}

#endif
