#include "lib5183/push_relay.h"

#include "base/clock.h"
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/fifo.h"
#include "lib5183/src/blocks.h"
#include "lib5183/src/frame.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace {

constexpr std::string_view kObjectPrefix = "XML=";
constexpr std::string_view kScreenshotBody = "Screenshot";
constexpr int kAnswerPatienceMs = 10000;

// The answer pipe and the credentials exist only once.
Mutex relayMutex;

/// The credentials as the block holds them: each cut to fit its field.
struct StoredCredentials {
    std::string_view user, password;
};

StoredCredentials asStored(const char* user, const char* password)
{
    constexpr std::size_t kMaxLength = GUI_CREDENTIAL_SIZE - 1;
    return {textHead(textView(user), kMaxLength), textHead(textView(password), kMaxLength)};
}

void storeCredentials(StoredCredentials credentials)
{
    if (const auto block = holdGuiBlock()) {
        fillField(block->pushUser, credentials.user);
        fillField(block->pushPassword, credentials.password);
    }
}

/// The block is open to every process, so credentials stay in it no longer than their request, answered or not. gui
/// empties the fields when it takes them; what it has not taken is still this request's own.
void withdrawCredentials(StoredCredentials credentials)
{
    const auto block = holdGuiBlock();
    if (block && fieldView(block->pushUser) == credentials.user &&
        fieldView(block->pushPassword) == credentials.password) {
        fillField(block->pushUser, "");
        fillField(block->pushPassword, "");
    }
}

/// Whether a thread reads the request pipe. A frame sent to a pipe that nobody reads is lost, and its answer would
/// only be waited for in vain.
bool isRequestPipeRead()
{
    // Opening a pipe for writing alone fails at once when it has no reader.
    return static_cast<bool>(UniqueFd(plat_openPipe(PUSH_REQUEST_PATH, O_WRONLY)));
}

bool isEmpty(int pipe)
{
    int queued = 0;
    return ioctl(pipe, FIONREAD, &queued) == 0 && queued == 0;
}

/// Writes the request in one write on the request pipe, whose lock the caller holds and keeps: a frame sent the usual
/// way lets the lock go at once, even when it was not taken. An empty pipe as large as the frame takes it whole.
bool writeRequest(int pipe, PushRequestKind kind, const char* request)
{
    const std::size_t length = std::strlen(request);
    const EvqMsgPtr frame =
        newFrame(kind, static_cast<int>((length + sizeof(std::int32_t) - 1) / sizeof(std::int32_t)));
    if (!frame)
        return false;
    std::memcpy(frame->payload, request, length);
    const std::size_t size = sizeof(EvqMsg) + payloadBytes(frame->count);
    if (fcntl(pipe, F_GETPIPE_SZ) < static_cast<int>(size))
        fcntl(pipe, F_SETPIPE_SZ, static_cast<int>(size));
    return retryOnSignal([&] { return write(pipe, frame.get(), size); }) == static_cast<ssize_t>(size);
}

/// Removes the answer pipe while the name is still its own: a pipe that another process has put there is not this
/// relay's to remove.
void removeAnswerPipe(int fd)
{
    struct stat made = {}, named = {};
    if (fstat(fd, &made) == 0 && stat(plat_path(PUSH_ANSWER_PATH).text, &named) == 0 && made.st_ino == named.st_ino &&
        made.st_dev == named.st_dev)
        fifoDelete(PUSH_ANSWER_PATH);
}

/// Makes the answer pipe, stores the credentials and sends their frame, all under the lock that the request pipe's
/// writers take. gui takes the credentials, all that waits in the pipe and the answer pipe under the same lock, so
/// credentials are found only together with the frame that they came with. A frame that was already waiting would be
/// taken with this one, and neither served, so this one is not sent; one that is not taken whole takes its
/// credentials with it before the lock is let go. Returns the answer pipe.
UniqueFd sendRequest(PushRequestKind kind, const char* request, StoredCredentials credentials, std::int64_t deadlineUs)
{
    if (!isRequestPipeRead())
        return {};
    const UniqueFd requests(plat_openPipe(PUSH_REQUEST_PATH, O_RDWR));
    if (!requests)
        return {};
    const FileLock turn(requests.get(), F_WRLCK, deadlineUs);
    UniqueFd answers(turn && isEmpty(requests.get()) ? fifoCreate(PUSH_ANSWER_PATH) : -1);
    if (!answers)
        return {};
    storeCredentials(credentials);
    if (writeRequest(requests.get(), kind, request))
        return answers;
    withdrawCredentials(credentials);
    removeAnswerPipe(answers.get());
    return {};
}

EvqMsgPtr awaitAnswer(int fd, std::int64_t deadlineUs)
{
    const std::int64_t patience = std::max<std::int64_t>(deadlineUs - monotonicUs(), 0);
    const timeval limit = {static_cast<time_t>(patience / kUsPerSecond),
                           static_cast<suseconds_t>(patience % kUsPerSecond)};
    EvqMsg* frame = nullptr;
    fifoTimedRead(fd, &frame, FIFO_WAIT_LIMITED, limit);
    return EvqMsgPtr(frame);
}

int fetchScreenshot(const char* path, char* answer)
{
    if (textView(path) != PUSH_SCREENSHOT_PATH)
        return PUSH_RESULT_NO_ANSWER;
    const UniqueFile file(plat_fopenOwn(path, "rb"));
    if (!file)
        return PUSH_RESULT_NO_ANSWER;
    const std::size_t size = std::fread(answer, 1, PUSH_ANSWER_SIZE, file.get());
    plat_unlink(path);
    return size > 0 ? PUSH_RESULT_OK : PUSH_RESULT_NO_ANSWER;
}

int exchange(PushRequestKind kind, const char* request, StoredCredentials credentials, char* answer)
{
    // The lock on the request pipe, which another process may keep, and the answer share one limit.
    const std::int64_t deadlineUs = monotonicUs() + plat_peerPatienceMs(kAnswerPatienceMs) * kUsPerMs;
    const UniqueFd answers = sendRequest(kind, request, credentials, deadlineUs);
    if (!answers)
        return PUSH_RESULT_NO_ANSWER;
    const ScopeExit removal([&] { removeAnswerPipe(answers.get()); });
    const EvqMsgPtr frame = awaitAnswer(answers.get(), deadlineUs);
    if (!frame)
        return PUSH_RESULT_NO_ANSWER;
    const auto* text = reinterpret_cast<const char*>(frame->payload);
    if (kind == PUSH_REQUEST_SCREENSHOT && frame->type == PUSH_RESULT_OK)
        return fetchScreenshot(text, answer);
    // A refused screenshot is answered with a text too, as a refused object is.
    copyText({answer, PUSH_ANSWER_SIZE}, text);
    return frame->type;
}

}  // namespace

int GUI_Handle_HTTP_Post(const char* body, const char* user, const char* password, char* answer)
{
    const bool isObject = startsWithNoCase(textView(body), kObjectPrefix);
    if (!isObject && textView(body) != kScreenshotBody)
        return PUSH_RESULT_BAD_REQUEST;
    const PushRequestKind kind = isObject ? PUSH_REQUEST_OBJECT : PUSH_REQUEST_SCREENSHOT;
    nprintf("HTTP POST: msg=%d\n", kind);

    const std::lock_guard guard(relayMutex);
    const StoredCredentials credentials = asStored(user, password);
    const int result = exchange(kind, isObject ? body + kObjectPrefix.size() : body, credentials, answer);
    withdrawCredentials(credentials);
    nprintf("HTTP POST: ret=%d\n", result);
    return result;
}
