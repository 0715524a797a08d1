#include "gui/apps/glue/netd_client.h"

#include "base/scope.h"
#include "base/text.h"
#include "platform/platform.h"

#include <arpa/inet.h>
#include <sys/msg.h>
#include <syslog.h>

namespace {

constexpr const char* kQueueNames[] = {
    "DHCP_PROC_MESSAGE_QUE", "DHCP_GET_MESSAGE_QUE", "DHCP_RET_MESSAGE_QUE",  "CLRTFTP_RET_MESSAGE_QUE",
    "INETD_MESSAGE_QUE",     "TFTP_MESSAGE_QUE",     "TFTP_RSP_QUE",          "HVR_RSP_QUE",
    "HVR_MESSAGE_QUE",       "DNS_PROC_MESSAGE_QUE", "DNS_QUERY_MESSAGE_QUE", "PING_RSP_QUE",
};
static_assert(std::size(kQueueNames) == static_cast<std::size_t>(NetdQueue::PingResponse) + 1);

constexpr std::size_t kMaxAssignment = 255;

const char* nameOf(NetdQueue queue)
{
    return kQueueNames[static_cast<int>(queue)];
}

int openQueue(const char* caller, NetdQueue queue, int flags, int* id)
{
    const key_t key = plat_fileKey(kNetdKeyPath, NETD_keyId(queue));
    if (key == -1) {
        plat_log(LOG_WARNING, "%s():ftok(%s) failed : %m \n", caller, nameOf(queue));
        return errno;
    }
    *id = msgget(key, flags);
    if (*id >= 0)
        return 0;
    plat_log(LOG_WARNING, "%s():msgget(%s_key=%0x%s):failed due to the following reason %m.", caller, nameOf(queue),
             key, flags & IPC_CREAT ? ", IPC_CREAT" : "");
    return errno;
}

/// 0 or the errno.
int sendCommand(int queue, NetdCommandCode code, pid_t sender)
{
    const NetdCommand command = {getpid(), {code, sender, {}}};
    return retryOnSignal([&] { return msgsnd(queue, &command, sizeof command.body, 0); }) == 0 ? 0 : errno;
}

}  // namespace

int getIPCID(const char* caller, NetdQueue queue, int* id)
{
    return openQueue(caller, queue, 0, id);
}

int createIPCID(const char* caller, NetdQueue queue, int* id)
{
    return openQueue(caller, queue, IPC_CREAT | 0777, id);
}

int destroyIPCID(const char* caller, NetdQueue queue)
{
    int id = -1;
    if (const int error = getIPCID(caller, queue, &id)) {
        plat_log(LOG_INFO, "%s():destroyIPCID(%s): Couldn't retrieve the associated msgid", caller, nameOf(queue));
        return error;
    }
    if (msgctl(id, IPC_RMID, nullptr) == 0)
        return 0;
    plat_log(LOG_WARNING, "%s():Removing msgid=%d failed\n", caller, id);
    return errno;
}

int cleardhcpinfo()
{
    int queue = -1;
    if (const int error = getIPCID("cleardhcpinfo:", NetdQueue::Inetd, &queue))
        return error;
    return sendCommand(queue, NetdCommandCode::ClearDhcpInfo, getpid());
}

void NETD_clearDhcpInfo()
{
    cleardhcpinfo();
}

int acquierIp()
{
    int queue = -1;
    if (const int error = getIPCID("acquierIp", NetdQueue::Inetd, &queue))
        return error;
    const int error = sendCommand(queue, NetdCommandCode::DhcpSet, 0);
    if (error != 0)
        plat_log(LOG_ERR, "msgsnd(INETD_CMD_DHCP_SET):failed Reason:%m");
    else
        plat_log(LOG_DEBUG, "msgsnd(INETD_CMD_DHCP_SET)=>%d: success", error);
    return error;
}

std::string NETD_ipToText(std::uint32_t address)
{
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &address, text, sizeof text);
}

void NETD_logIpAddress(std::uint32_t address)
{
    plat_log(LOG_INFO, "ip_address = %s", NETD_ipToText(address).c_str());
}

void NETD_numberToText(unsigned number, std::span<char> out, int base)
{
    constexpr int kHighestBase = 36;
    char digits[std::numeric_limits<unsigned>::digits];
    const char* end =
        base >= 2 && base <= kHighestBase ? std::to_chars(digits, std::end(digits), number, base).ptr : digits;
    const std::string_view text(digits, end - digits);
    copyText(out, text.size() < out.size() ? text : "");
}

std::string NETD_makeAssignment(std::string_view name, std::string_view value)
{
    return std::string(name).append("=").append(value).substr(0, kMaxAssignment);
}

int NETD_returnTrue1()
{
    return 1;
}

int NETD_returnTrue2()
{
    return 1;
}

int setnetwork4(std::uint32_t address)
{
    std::printf("setnetwork4(%s)\n", NETD_ipToText(address).c_str());
    return 0;
}
