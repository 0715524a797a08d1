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
#include <deque>
#include <optional>
#include <poll.h>
#include <syslog.h>

namespace {

constexpr const char* kNotAuthorized = "020\r\n<NorvoIPPhoneError Number=\"4\" />";
constexpr std::chrono::seconds kRunLimit{5};
/// Pushes that wait for the screen; beyond these the oldest is let go.
constexpr std::size_t kMostKeptObjects = 8;

/// The objects that reached the GUI queue while another thread owned the screen, oldest first.
struct KeptObjects {
    std::mutex lock;
    std::deque<std::string> objects;
};

KeptObjects& kept()
{
    // Never destroyed: the GUI queue may still drop a parcel while the process exits.
    static auto* const objects = new KeptObjects;
    return *objects;
}

void keep(std::string object)
{
    const std::lock_guard guard(kept().lock);
    if (kept().objects.size() == kMostKeptObjects)
        kept().objects.pop_front();
    kept().objects.push_back(std::move(object));
}

/// An object on its way to the GUI thread. Whatever drops it unrun, as the charging display and a closing queue do,
/// keeps it for the GUI thread's next turn.
void deliver(std::string object, PushResponder respond)
{
    const std::shared_ptr<std::string> parcel(new std::string(std::move(object)), [](std::string* left) {
        if (!left->empty())
            keep(std::move(*left));
        delete left;
    });
    GUI_runOnGuiThread([parcel, respond = std::move(respond)] { QXX_answerPush(std::exchange(*parcel, {}), respond); });
}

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

/// The response comes back through a pipe, which also wakes this thread when the object is kept for later. An object
/// that runs later, because it was kept or the GUI thread was busy, is answered as one that ran no execute item.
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
    deliver(std::move(object), [writer = std::move(writer)](const std::string& response) { writer->send(response); });

    std::array<char, PIPE_BUF> response{};
    const bool answered = GUI_waitForDescriptor(reader.get(), POLLIN, kRunLimit) &&
                          read(reader.get(), response.data(), response.size() - 1) > 0;
    return {PUSH_RESULT_OK, answered ? std::string(fieldView(response)) : std::string()};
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
    const UniqueFd pipe(plat_openPipe(PUSH_ANSWER_PATH, O_RDWR | O_NONBLOCK));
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

void GUI_resendKeptPushes()
{
    std::unique_lock guard(kept().lock);
    std::deque<std::string> objects = std::exchange(kept().objects, {});
    guard.unlock();
    for (std::string& object : objects)
        deliver(std::move(object), [](const std::string&) {});
}

void GUI_pushThread()
{
    static std::once_flag cacheMade;  // the second build starts this thread anew on every power-down
    std::call_once(cacheMade, GUI_initCredentialCache);
    GuiQueue queue;
    GUI_createQueue(queue, PUSH_REQUEST_PATH);
    while (!GUI_threadMustEnd())
        if (const EvqMsgPtr frame = waitForNewestRequest(queue))
            serve(*frame);
    GUI_closeQueue(queue);
}
