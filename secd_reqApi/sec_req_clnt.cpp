#include "secd_reqApi/sec_req_clnt.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/scope.h"
#include "platform/unix_address.h"
#include "secd_common/sec_err.h"
#include "secd_common/sec_log.h"
#include "secd_common/sec_net_util.h"
#include "secd_reqApi/sec_req_dump.h"

#include <poll.h>
#include <thread>

namespace {

constexpr char kLogSource[] = "secd_reqApi/sec_req_clnt";
/// The helpers below write their lines in the name of the function that was called.
constexpr char kSend[] = "sendSecReq";
constexpr char kReceive[] = "recvSecRep";

constexpr int kLastSequence = 9999;
constexpr int kNormalMaxSeconds = 120;
constexpr int kGraceSeconds = 2;
constexpr int kMaxWrongReplies = 3;
constexpr int kReplyLookMs = 50;

/// How often to try something, and how long to pause after each failure.
struct Patience {
    int attempts;
    int pauseMs;
};

constexpr Patience kForSlot = {200, 100};
constexpr Patience kForServer = {8, 200};
constexpr Patience kForSend = {10, 10};
constexpr Patience kForSignals = {10, 20};

struct {
    pid_t pid = 0;
    int socket = -1;
    std::string path;
    int sequence = 0;
    bool serverMissing = false;  ///< the last wait for the daemon's socket file was in vain
    SecRequestSlot slot = {};
} client;

void pauseFor(Patience patience)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(plat_peerPatienceMs(patience.pauseMs)));
}

SecStatus fail(SecRequestSlot& slot, SecErrorClass errorClass, int subError, const char* text)
{
    SecReplyHeader& header = slot.reply.header;
    header.status = static_cast<std::uint8_t>(SecStatus::Failed);
    header.errorClass = errorClass;
    header.subError = subError;
    fillField(header.description, text);
    slot.reply_len = sizeof header;
    secErr_setLast(errorClass, subError, text);
    return SecStatus::Failed;
}

SecStatus fail(SecRequestSlot& slot, SecInternalError error, const char* text)
{
    return fail(slot, SecErrorClass::Internal, static_cast<int>(error), text);
}

SecStatus failWithoutServer(SecRequestSlot& slot, const char* function, SecInternalError error, const char* text)
{
    SEC_LOG_AS(function, Error, "** secd not running ?! no srvr sock <%s>", kSecServerPath);
    return fail(slot, error, text);
}

bool isDumping()
{
    return secLog_isDebug() || secLog_isVerbose();
}

template <typename Datagram>
std::span<const std::uint8_t> bytesOf(const Datagram& datagram, int length)
{
    return {reinterpret_cast<const std::uint8_t*>(&datagram), static_cast<std::size_t>(length)};
}

/// The wait rides out a restart of the daemon. Once it was in vain, a request looks only once until the socket file is
/// back: waiting again for a daemon that is gone would hold up the caller, the GUI thread, for each request in turn.
bool awaitServer()
{
    for (int look = 0; look < kForServer.attempts; ++look) {
        if (plat_exists(kSecServerPath)) {
            client.serverMissing = false;
            return true;
        }
        if (client.serverMissing)
            return false;
        pauseFor(kForServer);
    }
    client.serverMissing = true;
    return false;
}

void stampHeader(SecRequestSlot& slot, SecurityRequestType type, int seconds)
{
    if (seconds > kNormalMaxSeconds)
        SEC_LOG_AS(kSend, Warning, "requested timeout %d (> normal max %d)", seconds, kNormalMaxSeconds);
    client.sequence = client.sequence % kLastSequence + 1;
    slot.id = ((client.pid & kSecPidMask) << kSecSequenceBits) + client.sequence;
    slot.type = type;
    slot.maxSeconds = std::max(seconds, 0);
    slot.request.header = {type, {}, slot.id, client.pid, slot.maxSeconds};
}

/// Done for every request, because the daemon may have been restarted since the last.
SecStatus connectToServer(SecRequestSlot& slot)
{
    if (plat_connect(client.socket, kSecServerPath) == 0)
        return SecStatus::Ok;
    const int cause = errno;
    SEC_LOG_AS(kSend, Error, "** failed to connect() to secd, errno %d\n", cause);
    return cause == ENOENT ? fail(slot, SecInternalError::NoService, "srvr not running?!")
                           : fail(slot, SecErrorClass::System, cause, "connect to secd failed");
}

SecStatus transmit(SecRequestSlot& slot)
{
    for (int attempt = 1;; ++attempt) {
        errno = 0;
        if (send(client.socket, &slot.request, slot.request_len, MSG_NOSIGNAL) >= slot.request_len)
            return SecStatus::Ok;
        const int cause = errno;
        if (attempt == kForSend.attempts || (cause != EINTR && cause != EAGAIN)) {
            SEC_LOG_AS(kSend, Error, "** failed to send() to secd, errno %d", cause);
            return fail(slot, SecErrorClass::System, cause, "send to secd failed");
        }
        SEC_LOG_AS(kSend, Error, "send() to secd got %s, will retry", cause == EINTR ? "EINTR" : "EAGAIN");
        pauseFor(kForSend);
    }
}

/// Takes a datagram if there is one. Returns 0 or the errno.
int takeDatagram(SecRequestSlot& slot)
{
    for (int retries = 0;; ++retries) {
        slot.reply = {};
        slot.reply_len = static_cast<int>(recv(client.socket, &slot.reply, sizeof slot.reply, MSG_NOSIGNAL));
        if (slot.reply_len >= 0)
            return 0;
        if (errno != EINTR || retries == kForSignals.attempts)
            return errno;
        SEC_LOG_AS(kReceive, Warning, "recvfrom() got EINTR, will retry");
        pauseFor(kForSignals);
    }
}

SecStatus failForGoneServer(SecRequestSlot& slot)
{
    return failWithoutServer(slot, kReceive, SecInternalError::ServerExited, "secd exited?!");
}

SecStatus failToReceive(SecRequestSlot& slot, int cause)
{
    SEC_LOG_AS(kReceive, Error, "failed to recvfrom() secd, errno %d", cause);
    return plat_exists(kSecServerPath) ? fail(slot, SecErrorClass::System, cause, "recvfrom secd failed")
                                       : failForGoneServer(slot);
}

SecStatus awaitDatagram(SecRequestSlot& slot)
{
    const std::int64_t deadline =
        monotonicMs() + (std::int64_t{slot.maxSeconds} + kGraceSeconds) * plat_peerPatienceMs(kMsPerSecond);
    for (;;) {
        // A daemon that leaves sends nothing to a datagram socket: only its socket file tells that no answer will come,
        // so it is looked for at every look, not once. Both are judged before the look, so that a reply which came
        // just in time is never missed.
        const bool serverGone = !plat_exists(kSecServerPath);
        const bool timeIsUp = slot.maxSeconds > 0 && monotonicMs() >= deadline;
        const int cause = takeDatagram(slot);
        if (cause == 0)
            return SecStatus::Ok;
        if (cause != EAGAIN)
            return failToReceive(slot, cause);
        if (serverGone)  // nothing failed but the daemon, which left without an answer
            return failForGoneServer(slot);
        if (timeIsUp)
            return fail(slot, SecInternalError::Timeout, "req to secd timeout");
        pollfd readable = {client.socket, POLLIN, 0};
        poll(&readable, 1, kReplyLookMs);
    }
}

SecStatus awaitAnyReply(SecRequestSlot& slot)
{
    if (awaitDatagram(slot) != SecStatus::Ok)
        return SecStatus::Failed;
    if (isDumping())
        secReq_dumpRep(bytesOf(slot.reply, slot.reply_len), secLog_isVerbose());
    if (slot.reply_len >= static_cast<int>(sizeof(SecReplyHeader)))
        return SecStatus::Ok;
    SEC_LOG_AS(kReceive, Error, "rcvd bad sized reply");
    return fail(slot, SecInternalError::BadReply, "bad reply size");
}

SecStatus acceptReply(SecRequestSlot& slot)
{
    SecReplyHeader& header = slot.reply.header;
    const auto status = static_cast<SecStatus>(header.status);
    copyText(header.description, fieldView(header.description));
    if (status == SecStatus::Failed)
        slot.reply_len = sizeof header;
    secErr_setLast(header.errorClass, header.subError, header.description);
    return status;
}

SecStatus awaitOwnReply(SecRequestSlot& slot)
{
    const SecReplyHeader& header = slot.reply.header;
    for (int received = 1; awaitAnyReply(slot) == SecStatus::Ok; ++received) {
        if (header.id == slot.id && header.type == slot.type)
            return acceptReply(slot);
        SEC_LOG_AS(kReceive, Warning, "rcvd req_id %d (need %d) req_type %d (need %d)", static_cast<int>(header.id),
                   static_cast<int>(slot.id), static_cast<int>(header.type), static_cast<int>(slot.type));
        if (received > kMaxWrongReplies) {
            SEC_LOG_AS(kReceive, Error, "rcvd %d wrong replies", kMaxWrongReplies);
            return fail(slot, SecInternalError::WrongReply, "wrong reply");
        }
        SEC_LOG_AS(kReceive, Warning, "wrong reply, ignoring and trying again...");
    }
    return SecStatus::Failed;
}

}  // namespace

SecStatus secReq_initClient()
{
    if (client.socket >= 0)
        return SecStatus::Ok;
    client.pid = getpid();
    const std::string program = secLog_getProgName();
    client.path =
        formatText("%s_%s", kSecClientPrefix, (program.empty() ? formatText("pid_%d", client.pid) : program).c_str());
    secReq_closeClient();  // an earlier run may have left its socket file

    client.socket = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (client.socket >= 0 && plat_bind(client.socket, client.path.c_str()) == 0)
        return SecStatus::Ok;
    const int cause = errno;
    SEC_LOG(Error, "** clnt %s() failed, errno %d", client.socket < 0 ? "socket" : "bind", cause);
    secReq_closeClient();
    return SecStatus::Failed;
}

void secReq_closeClient()
{
    if (client.socket >= 0)
        close(std::exchange(client.socket, -1));
    if (!client.path.empty())
        plat_unlink(client.path.c_str());
}

SecRequestSlot* allocSecReq()
{
    SecRequestSlot& slot = client.slot;
    for (int waits = 0; slot.inUse; ++waits) {
        if (waits == kForSlot.attempts)
            return nullptr;
        pauseFor(kForSlot);
    }
    slot = {true, slot.id, slot.type, slot.maxSeconds, {}, 0, {}, 0};
    return &slot;
}

void freeSecReq(SecRequestSlot* slot)
{
    if (slot)
        slot->inUse = false;
    else
        SEC_LOG(Error, "null req arg");
}

SecStatus sendSecReq(SecRequestSlot* slot, SecurityRequestType type, int seconds)
{
    if (!slot) {
        SEC_LOG(Error, "null req arg");
        return SecStatus::Failed;
    }
    if (!awaitServer())
        return failWithoutServer(*slot, __func__, SecInternalError::NoService, "secd not running");
    if (slot->request_len <= 0 || slot->request_len > static_cast<int>(sizeof slot->request)) {
        SEC_LOG(Error, "invalid req");
        return fail(*slot, SecInternalError::BadRequest, "invalid req");
    }
    if (secReq_initClient() != SecStatus::Ok) {
        SEC_LOG(Error, "secReq_initClient failed");
        return fail(*slot, SecInternalError::InitFailed, "initialization err");
    }
    stampHeader(*slot, type, seconds);
    secLog_trace("sending request %u", slot->id);
    if (isDumping())
        secReq_dumpReq(bytesOf(slot->request, slot->request_len), secLog_isVerbose());
    return connectToServer(*slot) == SecStatus::Ok ? transmit(*slot) : SecStatus::Failed;
}

SecStatus recvSecRep(SecRequestSlot* slot)
{
    if (!slot) {
        SEC_LOG(Error, "null req arg");
        secErr_setLast(SecErrorClass::Internal, static_cast<int>(SecInternalError::BadArgument), "null req");
        return SecStatus::Failed;
    }
    if (client.socket < 0) {
        SEC_LOG(Error, "bad clnt sock fd %d\n", client.socket);
        return fail(*slot, SecInternalError::InitFailed, "bad client sock");
    }
    const bool wasBlocking = isBlocking(client.socket);
    if (wasBlocking && setNonBlocking(client.socket) != 0) {
        const int cause = errno;
        SEC_LOG(Error, "failed to set tmp non-blocking on clnt sock fd %d", client.socket);
        return fail(*slot, SecErrorClass::System, cause, "failed sock non-blocking");
    }
    const SecStatus status = plat_exists(kSecServerPath)
                                 ? awaitOwnReply(*slot)
                                 : failWithoutServer(*slot, __func__, SecInternalError::NoService, "secd exited?!");
    if (wasBlocking && setBlocking(client.socket) != 0)
        SEC_LOG(Error, "** failed to restore blocking on clnt sock fd %d", client.socket);
    return status;
}
