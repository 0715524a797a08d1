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

void storeCredentials(const char* user, const char* password)
{
    if (const auto block = holdGuiBlock()) {
        fillField(block->pushUser, textView(user));
        fillField(block->pushPassword, textView(password));
    }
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

int exchange(PushRequestKind kind, const char* request, char* answer)
{
    const UniqueFd answers(fifoCreate(PUSH_ANSWER_PATH));
    if (!answers || SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, kind, request) != 0)
        return PUSH_RESULT_NO_ANSWER;
    const EvqMsgPtr frame = awaitAnswer(answers.get());
    if (!frame)
        return PUSH_RESULT_NO_ANSWER;
    const auto* text = reinterpret_cast<const char*>(frame->payload);
    if (kind == PUSH_REQUEST_OBJECT)
        copyText({answer, PUSH_ANSWER_SIZE}, text);
    else if (frame->type == PUSH_RESULT_OK)
        return fetchScreenshot(text, answer);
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
    storeCredentials(user, password);
    const int result = exchange(kind, isObject ? body + kObjectPrefix.size() : body, answer);
    fifoDelete(PUSH_ANSWER_PATH);
    nprintf("HTTP POST: ret=%d\n", result);
    return result;
}
