/*
 * Answers security requests on a datagram socket and carries out the jobs of two helper programs.
 * A single worker repeats step(): it waits briefly for a request, looks after the jobs, then
 * serves one request if any came. The helpers are scripts that leave job files. A getcert job is
 * done at once, while an enrolment lasts until its time is up, a newer one replaces it or a
 * request cancels it. Results go to gui through its queue.
 */
#include "sim/security_daemon.h"

#include "base/clock.h"
#include "base/format.h"
#include "lib5183/gui_messages.h"
#include "platform/unix_address.h"
#include "sim/root.h"

#include <numeric>
#include <sys/ioctl.h>
#include <thread>

namespace {

constexpr char kMicJob[] = "/var/tmp/getcert.job";
constexpr char kLscJob[] = "/var/tmp/drqsclnt.job";

struct TrustedServer {
    CtlItemType type;
    const char* address;
};

constexpr TrustedServer kTrustList[] = {
    {CtlItemType::Vokt, ""},           {CtlItemType::KrvTftp, "192.0.2.10"},
    {CtlItemType::Krv, "192.0.2.11"},  {CtlItemType::Tftp, SecurityDaemon::kTrustedTftpServer},
    {CtlItemType::Drqs, "192.0.2.30"},
};

/// A helper that leaves its first argument in a job file, which appears whole.
void writeHelper(const char* program, const char* job)
{
    // The script finds the root through the PHONE_ROOT it inherits. It writes under another name
    // and then renames, so takeJob cannot read a half-written argument.
    writeProgram(
        program,
        formatText("job=\"$PHONE_ROOT%s\"\nprintf %%s \"$1\" > \"$job.new\" && mv \"$job.new\" \"$job\"", job));
}

// Whether the file exists decides, not its contents, so a job with an empty argument still counts.
// Removing the file makes each job run once.
std::optional<std::string> takeJob(const char* job)
{
    if (!fileExists(job))
        return std::nullopt;
    std::string argument = readFile(job);
    plat_unlink(job);
    return argument;
}

// Copying avoids reading a Body at an address that may not be aligned for it. Body must be
// trivially copyable and no larger than the request's body.
template <typename Body>
Body bodyOf(const SecRequestDatagram& request)
{
    Body body;
    std::memcpy(&body, request.body.data(), sizeof body);
    return body;
}

CtlInfo trustListInfo()
{
    CtlInfo info = {};
    info.hasCtl = info.isValid = 1;
    info.entries = std::size(kTrustList);
    info.hash.length = std::size(info.hash.bytes);
    std::iota(std::begin(info.hash.bytes), std::end(info.hash.bytes), 0xA0);
    return info;
}

// An index outside the list is no failure: with five entries, 5 or -1 gives an item of type None
// with hasItem 0.
CtlItemInfo trustListItem(std::int32_t index)
{
    CtlItemInfo item = {index, 0, CtlItemType::None, "", "", 0};
    if (index >= 0 && index < std::ssize(kTrustList)) {
        item.hasItem = item.hasCertificate = 1;
        item.type = kTrustList[index].type;
        copyText(item.address, kTrustList[index].address);
    }
    return item;
}

LookupReply lookUpTftpServer(const LookupRequest& request, bool hasTrustList)
{
    LookupReply reply = {request.type, "", hasTrustList ? SecStatus::NotFound : SecStatus::NonSecure};
    copyText(reply.name, fieldView(request.name));
    for (const auto& [type, address] : kTrustList) {
        if (hasTrustList && (type == CtlItemType::Tftp || type == CtlItemType::KrvTftp) &&
            fieldView(request.name) == address)
            reply.result = SecStatus::Secure;
    }
    return reply;
}

}  // namespace

void SecurityDaemon::start()
{
    // Makes a second start() a restart, and removes a socket file left behind, which would make
    // the bind fail.
    stop();
    writeHelper(kMicUpdateProgram, kMicJob);
    writeHelper(kLscUpdateProgram, kLscJob);
    socket_.reset(required(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0), "security socket"));
    required(plat_bind(socket_.get(), kSecServerPath), kSecServerPath);
    worker_.start([this] { step(); });
}

void SecurityDaemon::stop()
{
    // The worker must end first, since step() uses the socket that is closed next.
    worker_.stop();
    socket_.reset();
    plat_unlink(kSecServerPath);
}

bool SecurityDaemon::isServing() const
{
    // The socket first: the worker counts as busy from before it takes a request until after it answers.
    int queued = 0;
    return (socket_ && ioctl(socket_.get(), FIONREAD, &queued) == 0 && queued > 0) || worker_.isBusy();
}

void SecurityDaemon::step()
{
    // The wait has a limit so that job files and the enrolment's time are checked even when no
    // request comes.
    const bool asked = !worker_.wait({socket_.get()}, 50).empty();
    // Jobs go before the request, so a cancel that follows a helper's job finds the enrolment
    // already begun.
    runHelperJobs();
    if (asked)
        serve();
}

void SecurityDaemon::serve()
{
    SecRequestDatagram request = {};
    sockaddr_un client = {};
    auto* address = reinterpret_cast<sockaddr*>(&client);
    socklen_t length = sizeof client;
    if (recvfrom(socket_.get(), &request, sizeof request, 0, address, &length) < 0)
        return;
    // This holds up the worker itself, so jobs and further requests wait too.
    std::this_thread::sleep_for(std::chrono::milliseconds(answerMs));
    const std::optional<std::string> body = refusing ? std::nullopt : answer(request);
    // Refused requests are recorded as well, and before the reply goes out, so a client that has
    // its answer finds its request in the journal.
    requests.add(request.header.type);

    SecReplyHeader header = {};
    header.type = request.header.type;
    header.id = request.header.id;
    // An empty body still means Ok, as for CtlDelete; only a missing one means Failed.
    header.status = static_cast<std::uint8_t>(body ? SecStatus::Ok : SecStatus::Failed);
    const std::string reply = std::string(bytesOf(header)) + body.value_or("");
    // Without MSG_DONTWAIT, a client that does not read its replies could block the worker.
    sendto(socket_.get(), reply.data(), reply.size(), MSG_DONTWAIT, address, length);
}

/// The body of the reply; nothing for a request that gui never makes.
std::optional<std::string> SecurityDaemon::answer(const SecRequestDatagram& request)
{
    switch (request.header.type) {
    case SecurityRequestType::CtlInfo: return std::string(bytesOf(hasTrustList ? trustListInfo() : CtlInfo{}));
    case SecurityRequestType::CtlItem: return std::string(bytesOf(trustListItem(bodyOf<std::int32_t>(request))));
    case SecurityRequestType::LookupServer:
        return std::string(bytesOf(lookUpTftpServer(bodyOf<LookupRequest>(request), hasTrustList)));
    case SecurityRequestType::CtlDelete: hasTrustList = false; return "";
    case SecurityRequestType::DrqsCancel:
        // The exchange ends the enrolment and tells whether there was one, so gui hears of a
        // cancellation only if something was cancelled.
        if (std::exchange(enrolment_, std::nullopt))
            SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_LSC_RESULT, "LSC operation cancelled");
        return "";
    default: return std::nullopt;
    }
}

void SecurityDaemon::runHelperJobs()
{
    if (takeJob(kMicJob)) {
        writeFile(kMicMarkerPath, "");
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MIC_RESULT, "Success");
    }
    if (const std::optional<std::string> authString = takeJob(kLscJob)) {
        // A new job replaces an enrolment still under way and starts its time afresh.
        enrolment_ = {*authString, monotonicMs()};
        authStrings.add(*authString);
    }
    if (enrolment_ && monotonicMs() - enrolment_->startedMs >= enrolmentMs)
        endEnrolment();
}

void SecurityDaemon::endEnrolment()
{
    // Worked out before the reset, which discards the string being compared.
    const bool accepted = enrolment_ && enrolment_->authString == kAuthString;
    enrolment_.reset();
    if (accepted) {
        writeFile(kLscCertificatePath, "");
        writeFile(kLscKeyPath, "");
    }
    // Sent after the files are written, so they are in place when gui hears of success.
    SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_LSC_RESULT, accepted ? "Success" : "LSC operation failed");
}
