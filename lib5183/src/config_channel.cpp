#include "lib5183/src/config_channel.h"

#include "base/scope.h"
#include "lib5183/event_manager.h"
#include "platform/unix_address.h"

#include <syslog.h>

namespace {

constexpr int kTransportFailure = -1;

enum class Answer { NotWanted, Wanted };

struct {
    Mutex mutex;
    int socket = -1;
    char localPath[32] = "";
} channel;

void disconnect()
{
    close(std::exchange(channel.socket, -1));
    plat_unlink(channel.localPath);
}

bool bindLocalPath()
{
    snprintf(channel.localPath, sizeof channel.localPath, "%s.%d.sd", "/var/libcfg", getpid());
    // An earlier process with this id leaves its socket file behind, which would cost us our first message.
    plat_unlink(channel.localPath);
    if (plat_bind(channel.socket, channel.localPath) != 0) {
        plat_log(LOG_ERR, "Error while binding %s the cfgmgr server socket: %m\n", channel.localPath);
        return false;
    }
    plat_log(LOG_INFO, "libcfg successfully bound to %s\n", channel.localPath);
    return true;
}

/// May leave a socket open when it fails.
bool connect_cfgmgr()
{
    channel.socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (channel.socket < 0) {
        plat_log(LOG_ERR, "Unable to create socket : %m");
        return false;
    }
    if (!bindLocalPath())
        return false;
    if (plat_connect(channel.socket, CFGMGR_SOCKET_PATH) != 0) {
        plat_log(LOG_ERR, "libcfg Unable to connect to cfgmgr: %m");
        return false;
    }
    plat_log(LOG_INFO, "libcfg Connected to cfgmgr socket");
    return true;
}

int readResult()
{
    CfgMgrReply reply;
    auto* bytes = reinterpret_cast<char*>(&reply);
    for (std::size_t have = 0; have < sizeof reply;) {
        errno = ECONNRESET;  // what the log says when the manager hangs up
        const ssize_t count = retryOnSignal([&] { return recv(channel.socket, bytes + have, sizeof reply - have, 0); });
        if (count <= 0) {
            plat_log(LOG_ERR, "libcfg unable to read the message: %m");
            return kTransportFailure;
        }
        have += count;
    }
    return reply.type == CFGMGR_RESULT ? reply.result : 0;
}

bool writeMessage(const CfgMgrMsg& message)
{
    const std::size_t size = offsetof(CfgMgrMsg, payload) + message.length;
    if (retryOnSignal([&] { return send(channel.socket, &message, size, MSG_NOSIGNAL); }) == static_cast<ssize_t>(size))
        return true;
    plat_log(LOG_ERR, "libcfg unable to send the message: %m");
    return false;
}

/// Writes on the connection there is, or else on a new one. A manager that went away since the last message cannot
/// have read this one, so it goes once more on a new connection rather than being lost.
bool deliver(const CfgMgrMsg& message)
{
    if (channel.socket >= 0 && writeMessage(message))
        return true;
    if (channel.socket >= 0)
        disconnect();
    return connect_cfgmgr() && writeMessage(message);
}

int send_message(const CfgMgrMsg& message, Answer answer)
{
    const std::lock_guard lock(channel.mutex);
    int result = kTransportFailure;
    if (deliver(message))
        result = answer == Answer::Wanted ? readResult() : 0;
    if (result == kTransportFailure && channel.socket >= 0)
        disconnect();
    return result;
}

void sendChange(CfgMgrMsgType type, const CfgChange& change)
{
    plat_log(LOG_DEBUG, "libcfg send message type: %d event: %d\n", type, change.event);
    send_message({type, sizeof change, {.change = change}}, Answer::NotWanted);
}

int sendResetFactoryMessage(CfgResetKind kind)
{
    plat_log(LOG_DEBUG, "libcfg send message type: reset  reset_type: %d\n", kind);
    return send_message({CFGMGR_RESET, sizeof(std::int32_t), {.resetKind = kind}}, Answer::Wanted) == 0;
}

int sendTransfer(CfgMgrMsgType type, const char* name, const char* first, const char* second)
{
    CfgTransfer transfer;
    fillField(transfer.first, textView(first));
    fillField(transfer.second, textView(second));
    plat_log(LOG_DEBUG, "libcfg send message type: %s\n", name);
    return send_message({type, sizeof transfer, {.transfer = transfer}}, Answer::Wanted) == 0;
}

}  // namespace

void send_event_cfgmgr(CfgMgrMsgType type, ConfigEventId event)
{
    sendChange(type, {event, 0, 0, 0});
}

void send_event_cfgmgr2(CfgMgrMsgType type, ConfigEventId event, int profile)
{
    sendChange(type, {event, 1, profile, 0});
}

int setFactoryDefaults()
{
    return sendResetFactoryMessage(CFG_RESET_FACTORY);
}

int setNetworkConfigDefaults()
{
    return sendResetFactoryMessage(CFG_RESET_NETWORK);
}

int setUserConfigDefaults()
{
    return sendResetFactoryMessage(CFG_RESET_USER);
}

int exportPhoneConfig(const char* second, const char* first)
{
    return sendTransfer(CFGMGR_EXPORT, "export", first, second);
}

int importPhoneConfig(const char* second, const char* first)
{
    return sendTransfer(CFGMGR_IMPORT, "import", first, second);
}

int exportXMLPhoneConfig(const char* path)
{
    return sendTransfer(CFGMGR_XML_EXPORT, "xml export", "", path);
}

int importXMLPhoneConfig(const char* path)
{
    return sendTransfer(CFGMGR_XML_IMPORT, "xml import", "", path);
}

int sendResetNetwork()
{
    const std::int32_t event = CFG_EVENT_RESET_NETWORK;
    return sendEventToEvMgr(EVMGR_CLASS_CONFIG, 1, &event, 0);
}

int checkNetworkStatus()
{
    constexpr std::int32_t kCheckLink[] = {4, 1};
    return sendEventToEvMgr(EVMGR_CLASS_NETWORK, std::size(kCheckLink), kCheckLink, 0);
}
