#include "gui/push_thread.h"

#include "base/scope.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/core/screen_dump.h"
#include "gui/held_gui_block.h"
#include "gui/push_credentials.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/queue.h"
#include "gui/threads.h"
#include "lib5183/fifo.h"
#include "lib5183/gui_block.h"
#include "lib5183/push_relay.h"
#include "platform/platform.h"

#include <array>
#include <climits>
#include <optional>
#include <poll.h>
#include <syslog.h>

namespace {

constexpr const char* kNotAuthorized = "020\r\n<NorvoIPPhoneError Number=\"4\" />";
constexpr std::chrono::seconds kRunLimit{5};

struct PushAnswer {
    PushResult result = PUSH_RESULT_NO_ANSWER;
    std::string text;
};

/// The writing end of the pipe for one response.
struct ResponseWriter {
    std::mutex lock;
    UniqueFd end;

    void send(const std::string& response)
    {
        const std::lock_guard guard(lock);
        if (end)
            retryOnSignal([&] { return write(end.get(), response.c_str(), response.size() + 1); });
    }

    void close()
    {
        const std::lock_guard guard(lock);
        end.reset();
    }
};

PushCredentials takeCredentials()
{
    const HeldGuiBlock block;
    if (!block)
        return {};
    PushCredentials credentials = GUI_makeCredentials(fieldView(block->pushUser), fieldView(block->pushPassword));
    fillField(block->pushPassword, "");
    return credentials;
}

/// The response comes back through a pipe, which also wakes this thread when the work is dropped without being run.
PushAnswer runObject(std::string object)
{
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        return {};
    const UniqueFd reader(ends[0]);
    auto writer = std::make_shared<ResponseWriter>();
    writer->end.reset(ends[1]);
    // An object can be left waiting for good, as by a power-down; it then holds no descriptor and meets no broken pipe.
    const ScopeExit giveUp([remaining = std::weak_ptr(writer)] {
        if (const auto held = remaining.lock())
            held->close();
    });
    auto respond = [writer = std::move(writer)](const std::string& response) { writer->send(response); };
    GUI_runOnGuiThread([object = std::move(object), respond = std::move(respond)] { QXX_answerPush(object, respond); });

    std::array<char, PIPE_BUF> response{};
    if (!GUI_waitForDescriptor(reader.get(), POLLIN, kRunLimit) ||
        read(reader.get(), response.data(), response.size()) <= 0)
        return {};
    return {PUSH_RESULT_OK, std::string(fieldView(response))};
}

PushAnswer takeScreenshot()
{
    const std::vector<std::uint8_t> picture = IMG_buildScreenBmp();
    if (!GUI_writeFile(PUSH_SCREENSHOT_PATH, {reinterpret_cast<const char*>(picture.data()), picture.size()}))
        return {};
    return {PUSH_RESULT_OK, PUSH_SCREENSHOT_PATH};
}

std::optional<PushAnswer> answerTo(const EvqMsg& frame)
{
    if (!GUI_authenticate(takeCredentials()))
        return PushAnswer{PUSH_RESULT_NOT_AUTHORIZED, kNotAuthorized};
    if (frame.type == PUSH_REQUEST_SCREENSHOT)
        return takeScreenshot();
    if (frame.type != PUSH_REQUEST_OBJECT)
        return std::nullopt;
    const auto* object = reinterpret_cast<const char*>(frame.payload);
    plat_log(LOG_DEBUG, ">>> AUTO: HTTP_POST=%s\n", object);
    return runObject(object);
}

void serve(const EvqMsg& frame)
{
    // Each pusher makes a new pipe under the same name. Opened now, a late answer goes to this one's and no other.
    const UniqueFd pipe(plat_open(PUSH_ANSWER_PATH, O_RDWR | O_NONBLOCK | O_CLOEXEC, 0));
    auto answer = answerTo(frame);
    if (!answer || !pipe)
        return;
    const std::size_t words = (answer->text.size() + sizeof(std::int32_t) - 1) / sizeof(std::int32_t);
    answer->text.resize(words * sizeof(std::int32_t));
    fifoSend(pipe.get(), answer->result, static_cast<int>(words), answer->text.data(), 0);
}

/// One relay runs at a time, so a request with another behind it was given up, and the credentials in the shared block
/// are no longer its own.
EvqMsgPtr waitForNewestRequest(GuiQueue& queue)
{
    EvqMsgPtr frame = GUI_waitForFrame(queue);
    while (EvqMsgPtr later = GUI_pollFrame(queue))
        frame = std::move(later);
    return frame;
}

}  // namespace

void GUI_pushThread()
{
    GuiQueue queue;
    GUI_initCredentialCache();
    GUI_createQueue(queue, PUSH_REQUEST_PATH);
    while (!GUI_threadMustEnd())
        if (const EvqMsgPtr frame = waitForNewestRequest(queue))
            serve(*frame);
    GUI_closeQueue(queue);
}
