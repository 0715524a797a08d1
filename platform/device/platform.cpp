// The platform layer on the telephone itself.
#include "platform/platform.h"

#include "base/scope.h"
#include "base/text.h"

#include <csignal>
#include <cstdarg>
#include <net/ethernet.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/ipc.h>
#include <sys/socket.h>
#include <syslog.h>

PlatPath plat_path(const char* path)
{
    PlatPath mapped;
    const std::string_view text = textView(path);
    copyText(mapped.text, text.size() < sizeof mapped.text ? text : "");
    return mapped;
}

key_t plat_fixedKey(key_t key)
{
    return key;
}

key_t plat_fileKey(const char* path, int project)
{
    return ftok(path, project);
}

int plat_ioctl(int fd, unsigned long request, void* argument)
{
    return ioctl(fd, request, argument);
}

int plat_signalInit(int signal)
{
    return kill(1, signal);
}

int plat_hardwareAddress(const char* interfaceName, std::uint8_t* address)
{
    const UniqueFd probe(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ifreq request = {};
    copyText(request.ifr_name, interfaceName);
    if (!probe || ioctl(probe.get(), SIOCGIFHWADDR, &request) != 0)
        return -1;
    std::memcpy(address, request.ifr_hwaddr.sa_data, ETHER_ADDR_LEN);
    return 0;
}

void plat_openLog(const char* identity)
{
    openlog(identity, LOG_PERROR | LOG_NDELAY | LOG_CONS, 0);
}

void plat_log(int priority, const char* format, ...)
{
    const int cause = errno;
    va_list arguments;
    va_start(arguments, format);
    vsyslog(priority, format, arguments);
    va_end(arguments);
    errno = cause;
}

int plat_peerPatienceMs(int milliseconds)
{
    return milliseconds;
}
