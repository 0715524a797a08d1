#include "lib5183/init_client.h"

#include "base/text.h"
#include "lib5183/src/log_mask.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <sys/msg.h>
#include <syslog.h>
#include <unistd.h>

namespace {

constexpr int kSendAttempts = 3;
constexpr int kRetryMicroseconds = 15;
constexpr std::size_t kMaxInterfaceName = 10;

std::atomic<int> initmsqid = -1;

/// Returns 0 or an errno.
int enqueue(const InitCmd& message)
{
    for (int attempt = 1; msgsnd(initmsqid, &message, INIT_TEXT_SIZE, IPC_NOWAIT) != 0; ++attempt) {
        const int cause = errno;
        if (cause != EAGAIN || attempt == kSendAttempts) {
            Trace(LOG_ERR, "sendInitCmd:msgsnd failed,errno %d\n\r", cause);
            return cause;
        }
        NU_Sleep_Usec(kRetryMicroseconds);
    }
    return 0;
}

/// Logs a failure of the named command, and passes the result on.
int reported(int result, const char* command = "")
{
    if (result != 0)
        Trace(LOG_ERR, "sending %scmd to init failed( ret=%d)\n", command, result);
    return result;
}

/// Opens the queue if need be. Returns 0 or an errno.
int openQueue()
{
    const int cause = init_clnt();
    if (cause != 0)
        Trace(LOG_ERR, "Initialization Init event sub system  failed( ret=%d)\n", cause);
    return cause;
}

/// Sends a message, on a queue opened anew when the one this process had is gone. Returns 0 or an errno.
int deliver(const InitCmd& message)
{
    const int result = enqueue(message);
    if (result != EIDRM && result != EINVAL)
        return result;
    initmsqid = -1;
    const int cause = openQueue();
    return cause != 0 ? cause : enqueue(message);
}

int sendWord(InitMessageType type, InitEvent event, int32_t word)
{
    return sendInitCmd(type, event, sizeof word, &word);
}

}  // namespace

int init_clnt(void)
{
    if (initmsqid >= 0)
        return 0;
    const key_t key = plat_fileKey(INIT_QUEUE_PATH, INIT_QUEUE_PROJECT);
    const int queue = key == -1 ? -1 : msgget(key, 0);
    if (queue < 0) {
        const int cause = errno;
        Trace(LOG_ERR,
              key == -1 ? "init_clnt: ftok(%s) failed, errno %d\n\r"
                        : "init_clnt: msgget failed, msqkey<%s>, errno %d\n\r",
              INIT_QUEUE_PATH, cause);
        return cause;
    }
    initmsqid = queue;
    Trace(LOG_DEBUG, "init_clnt: msqkey <%s> initmsqid<%d>\n\r", INIT_QUEUE_PATH, queue);
    return 0;
}

int sendInitCmd(long mtype, int event, int length, const void* data)
{
    if (const int cause = openQueue())
        return cause;
    if (length < 0 || length > INIT_DATA_SIZE) {
        Trace(LOG_ERR, "(sendInitCmd Event) data too big len=%d\n", length);
        return INIT_ERR_TOO_LONG;
    }
    if (length > 0 && !data) {
        Trace(LOG_ERR, "(sendInitCmd Event) invalid arg\n");
        return INIT_ERR_NO_DATA;
    }
    InitCmd message = {mtype, event, length, {}};
    std::copy_n(static_cast<const uint8_t*>(data), length, message.data);
    dump_init_message(&message);
    const int result = deliver(message);
    if (result == 0 && mtype == INIT_MSG_URGENT) {
        plat_signalInit(SIGUSR1);
        Trace(LOG_DEBUG, "sendInitCmd :sending SIGUSR1 to init\n\r");
    }
    return result;
}

void dump_init_message(const InitCmd* /*message*/) {}

void Trace(int level, const char* format, ...)
{
    if (!isLogged(level))
        return;
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    plat_log(level, "%s", text);
}

int SendPowerOnKeyEventToInit(void)
{
    Trace(LOG_DEBUG, "SendPowerOnKeyEventToInit.....\n");
    return reported(sendInitCmd(INIT_MSG_NORMAL, INIT_EVENT_POWER_ON_KEY, 0, nullptr));
}

int SendPowerDownKeyEventToInit(void)
{
    Trace(LOG_DEBUG, "SendPowerDownKeyEventToInit.....\n");
    return reported(sendInitCmd(INIT_MSG_URGENT, INIT_EVENT_POWER_DOWN_KEY, 0, nullptr));
}

int SendNetworkEventToInit(const char* interfaceName, int state)
{
    if (!interfaceName) {
        Trace(LOG_ERR, "Invalid interface name\n");
        return EINVAL;
    }
    Trace(LOG_DEBUG, "SendNetworkEventToInit ifname=%s, network st=%d\n", interfaceName, state);
    InitNetworkData data = {{}, getpid()};
    copyText(data.interfaceName, textHead(interfaceName, kMaxInterfaceName));
    if (state == INIT_NETWORK_UP)
        return reported(sendInitCmd(INIT_MSG_NORMAL, INIT_EVENT_NETWORK_UP, sizeof data, &data));
    return reported(sendInitCmd(INIT_MSG_URGENT, INIT_EVENT_NETWORK_DOWN, sizeof data, &data));
}

int SendBatteryChargingUpdateEventToInit(int state)
{
    if (state == 0)
        Trace(LOG_ALERT, "******Sending  Charging disconnect event to Init*****\n");
    Trace(LOG_DEBUG, "SendBatteryChargingUpdateEventToInit(%d)\n", state);
    return reported(sendWord(INIT_MSG_NORMAL, INIT_EVENT_CHARGING, state));
}

int SendRestartEventToInit(void)
{
    Trace(LOG_ALERT, "******Sending Restart event to Init*****\n");
    return reported(sendWord(INIT_MSG_URGENT, INIT_EVENT_RESTART, getpid()), "Restart  ");
}

int SendShutdownEventToInit(void)
{
    Trace(LOG_ALERT, "*****Process [pid=%d] Sending shutdown event to Init*****\n", getpid());
    SetPowerOffCookie();
    return reported(sendWord(INIT_MSG_URGENT, INIT_EVENT_RESTART, getpid()), "Shutdown ");
}

int SendResetEventToInit(void)
{
    Trace(LOG_ALERT, "******Sending Reset  event to Init*****\n");
    return reported(sendWord(INIT_MSG_URGENT, INIT_EVENT_RESET, getpid()));
}

int SendUpgradeEventToInit(void)
{
    Trace(LOG_DEBUG, "SendUpgradeEventToInit.....\n");
    Trace(LOG_DEBUG, "SendUpgradeEventToInit.(pid=%d)....\n", getpid());
    return reported(sendWord(INIT_MSG_URGENT, INIT_EVENT_UPGRADE, getpid())) == 0 ? 0 : INIT_ERR_UPGRADE;
}

int SetPowerOffCookie(void)
{
    return SetCookie("bl_action", INIT_ACTION_POWER_OFF);
}
