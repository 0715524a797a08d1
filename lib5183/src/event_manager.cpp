#include "lib5183/event_manager.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/src/frame.h"
#include "lib5183/utilities.h"
#include "platform/unix_address.h"

#include <atomic>
#include <sys/socket.h>
#include <syslog.h>

namespace {

constexpr int kRegistrationAttempts = 11;
constexpr int kLongestPauseSeconds = 100;

/// What a receiver works with. `serial` tells its connection from a later one that has the same descriptor.
struct Receiver {
    int fd;
    unsigned serial;
    EvmgrCallback callback;
};

Mutex connectionMutex;  // guards every change of what follows; never held while the callback runs
std::atomic<int> gEvmSocket_fd = -1;
std::atomic<int> gEvmFlag = 0;
std::optional<pthread_t> gEvmThread_id;
std::atomic<unsigned> connectionSerial = 0;

UniqueFd connectToManager()
{
    UniqueFd socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socketFd || plat_connect(socketFd.get(), EVMGR_SOCKET_PATH) != 0)
        return {};
    return socketFd;
}

/// The connection that a receiver reads, or none for a read on behalf of a caller.
using Serial = std::optional<unsigned>;

/// Whether a receiver's connection was ended by this process, so that its end is no error.
bool endedHere(Serial serial)
{
    return serial && *serial != connectionSerial;
}

bool receiveAll(int fd, void* buffer, std::size_t size, Serial serial)
{
    for (std::span rest(static_cast<char*>(buffer), size); !rest.empty();) {
        const ssize_t got = retryOnSignal([&] { return recv(fd, rest.data(), rest.size(), MSG_NOSIGNAL); });
        if (got <= 0) {
            if (!endedHere(serial))
                std::printf("read data error: %m %d\n", static_cast<int>(got));
            return false;
        }
        rest = rest.subspan(static_cast<std::size_t>(got));
    }
    return true;
}

/// A frame whose payload was cut short is handed over all the same.
bool receiveFrame(int fd, EvqMsgPtr& frame, Serial serial = {})
{
    frame.reset();
    EvqMsg header = {};
    if (!receiveAll(fd, &header, sizeof header, serial))
        return false;
    frame = newFrame(header.type, header.count);
    if (!frame)
        std::printf("read_que_agrc_error:%d\n", header.count);
    return frame && receiveAll(fd, frame->payload, payloadBytes(header.count), serial);
}

bool isAcknowledgement(const EvqMsg& frame)
{
    return frame.type == EVMGR_CLASS_CONFIG && frame.count == EVMGR_ACK_WORDS &&
           textView(reinterpret_cast<const char*>(frame.payload)).starts_with(EVMGR_REGISTER_ACK);
}

bool registerWithManager(int fd)
{
    constexpr std::string_view kRequest = EVMGR_REGISTER;
    int pauseSeconds = 1;
    for (int attempt = 0; attempt < kRegistrationAttempts; ++attempt) {
        if (send(fd, kRequest.data(), kRequest.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0) {
            plat_log(LOG_ERR, "Evmgr_Reg_Msg Send err: %m\n");
            continue;
        }
        EvqMsgPtr frame;
        if (!receiveFrame(fd, frame) && frame)
            return false;
        if (frame && isAcknowledgement(*frame)) {
            plat_log(LOG_INFO, "recv_reg_ack\n");
            return true;
        }
        if (frame)
            plat_log(LOG_INFO, "recv event[%d:%d]\n", frame->type, frame->count);
        NU_Sleep(pauseSeconds * NU_TICKS_PER_SECOND);
        pauseSeconds = pauseSeconds * 2 > kLongestPauseSeconds ? 1 : pauseSeconds * 2;
    }
    return false;
}

/// Connects unless there is a connection. The caller holds the mutex.
int openConnection(bool withAck)
{
    if (gEvmSocket_fd >= 0)
        return 0;
    UniqueFd socketFd = connectToManager();
    if (!socketFd)
        plat_log(LOG_ERR, withAck ? "can't connect to with Ack%s\n" : "can't connect to %s\n", EVMGR_SOCKET_PATH);
    if (!socketFd || (withAck && !registerWithManager(socketFd.get())))
        return EVMGR_ERR_CONNECT;
    gEvmSocket_fd = socketFd.release();
    return 0;
}

/// Goes back to "not connected" and hands over the descriptor. The caller holds the mutex.
int forgetConnection()
{
    ++connectionSerial;
    gEvmFlag = 0;
    gEvmThread_id.reset();
    return gEvmSocket_fd.exchange(-1);
}

void receiveEvents(const Receiver& receiver)
{
    const auto isCurrent = [&] { return receiver.serial == connectionSerial; };
    EvqMsgPtr frame;
    while (isCurrent() && receiveFrame(receiver.fd, frame, receiver.serial)) {
        if (isCurrent() && (frame->type & gEvmFlag) != 0 && receiver.callback)
            receiver.callback(frame.get());
    }
    const std::lock_guard guard(connectionMutex);
    if (!isCurrent())
        return;  // whoever unsubscribed cleans up
    if (gEvmThread_id)
        pthread_detach(*gEvmThread_id);
    UniqueFd(forgetConnection()).reset();
}

void* receiverThread(void* argument)
{
    const MallocPtr<Receiver> receiver(static_cast<Receiver*>(argument));
    receiveEvents(*receiver);
    return nullptr;
}

/// The caller holds the mutex.
bool startReceiver(EvmgrCallback callback)
{
    auto* receiver = static_cast<Receiver*>(malloc(sizeof(Receiver)));
    if (!receiver)
        return false;
    *receiver = {gEvmSocket_fd, connectionSerial, callback};
    pthread_t thread = {};
    if (pthread_create(&thread, nullptr, receiverThread, receiver) != 0) {
        free(receiver);
        return false;
    }
    gEvmThread_id = thread;
    return true;
}

/// Ends a receiver by ending its connection, so that it is never stopped in the middle of the callback.
bool stopReceiver(int fd, pthread_t thread)
{
    shutdown(fd, SHUT_RDWR);
    return (pthread_equal(thread, pthread_self()) ? pthread_detach(thread) : pthread_join(thread, nullptr)) == 0;
}

int subscribe(int classes, EvmgrCallback callback, bool withAck)
{
    if ((classes & EVMGR_CLASS_ALL) == 0)
        return EVMGR_ERR_CLASS;
    const std::lock_guard guard(connectionMutex);
    if (openConnection(withAck) != 0)
        return EVMGR_ERR_CONNECT;
    // Before the receiver starts, because the event manager reports the present state at once.
    gEvmFlag |= classes & EVMGR_CLASS_ALL;
    if (gEvmThread_id || startReceiver(callback))
        return 0;
    close(forgetConnection());
    return EVMGR_ERR_THREAD;
}

}  // namespace

int subscribeToEventManager(int classes, EvmgrCallback callback)
{
    return subscribe(classes, callback, false);
}

int subscribeToEventManagerWithAck(int classes, EvmgrCallback callback)
{
    return subscribe(classes, callback, true);
}

int unsubscribeFromEventManager(int classes)
{
    std::optional<pthread_t> thread;
    int fd = -1;
    {
        const std::lock_guard guard(connectionMutex);
        if ((classes & gEvmFlag) == 0)
            return EVMGR_ERR_CLASS;
        if ((gEvmFlag &= ~classes) != 0)
            return 0;
        thread = gEvmThread_id;
        fd = forgetConnection();
    }
    const bool stopped = !thread || stopReceiver(fd, *thread);
    if (close(fd) != 0)
        return EVMGR_ERR_CLOSE;
    return stopped ? 0 : EVMGR_ERR_CANCEL;
}

int sendEventToEvMgr(int eventClass, int count, const void* words, int flag)
{
    if ((eventClass & EVMGR_CLASS_ALL) == 0)
        return EVMGR_ERR_CLASS;
    const EvqMsgPtr frame = isFrameCount(count) && (words || count == 0) ? newFrame(eventClass, count + 1) : nullptr;
    if (!frame)
        return FIFO_FAILED;
    if (count > 0)
        std::memcpy(frame->payload, words, payloadBytes(count));
    frame->payload[count] = std::clamp(flag, 0, 1);
    return fifoNameSend(EVMGR_QUEUE_PATH, frame->type, frame->count, frame->payload, 0);
}

int connectsock(void)
{
    const std::lock_guard guard(connectionMutex);
    return openConnection(false);
}

int connectsockwack(void)
{
    const std::lock_guard guard(connectionMutex);
    return openConnection(true);
}

int msgRecv(EvqMsg** frame)
{
    EvqMsgPtr received;
    const bool whole = receiveFrame(gEvmSocket_fd, received);
    *frame = received.release();
    return whole ? 0 : EVMGR_ERR_RECEIVE;
}

void msgHandler(EvmgrCallback callback)
{
    receiveEvents({gEvmSocket_fd, connectionSerial, callback});
}
