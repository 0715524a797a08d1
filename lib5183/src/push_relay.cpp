#include "lib5183/push_relay.h"

#include "base/clock.h"
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/fifo.h"
#include "lib5183/gui_messages.h"
#include "lib5183/src/blocks.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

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

/// Makes the answer pipe, stores the credentials and sends their frame, all under the lock that the request pipe's
/// writers take. gui takes the credentials, the frames and the answer pipe under the same lock, so it finds
/// credentials only together with the frame that they came with. Returns the answer pipe.
UniqueFd sendRequest(PushRequestKind kind, const char* request, StoredCredentials credentials)
{
    if (!isRequestPipeRead())
        return {};
    const UniqueFd requests(plat_openPipe(PUSH_REQUEST_PATH, O_RDWR));
    if (!requests)
        return {};
    const FileLock turn(requests.get(), F_WRLCK);
    UniqueFd answers(fifoCreate(PUSH_ANSWER_PATH));
    if (!answers)
        return {};
    storeCredentials(credentials);
    // The send takes the same lock, which is this process's already, and lets it go once the frame is in.
    if (SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, kind, request) != 0)
        return {};
    return answers;
}

EvqMsgPtr awaitAnswer(int fd)
{
    const int patience = plat_peerPatienceMs(kAnswerPatienceMs);
    const timeval limit = {static_cast<time_t>(patience / kMsPerSecond),
                           static_cast<suseconds_t>(patience % kMsPerSecond * kUsPerMs)};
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
    const UniqueFd answers = sendRequest(kind, request, credentials);
    if (!answers)
        return PUSH_RESULT_NO_ANSWER;
    const EvqMsgPtr frame = awaitAnswer(answers.get());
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
    fifoDelete(PUSH_ANSWER_PATH);
    nprintf("HTTP POST: ret=%d\n", result);
    return result;
}
