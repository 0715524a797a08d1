#include "gui/push/push_thread.h"

#include "base/scope.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/draw/regions.h"
#include "gui/pictures/screen_dump.h"
#include "gui/push/push_credentials.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/queue.h"
#include "gui/threads/held_gui_block.h"
#include "gui/threads/screen.h"
#include "gui/threads/threads.h"
#include "lib5183/fifo.h"
#include "lib5183/gui_block.h"
#include "lib5183/push_relay.h"
#include "platform/platform.h"

#include <array>
#include <climits>
#include <optional>
#include <poll.h>
#include <shared_mutex>
#include <syslog.h>
#include <vector>

namespace {

constexpr const char* kNotAuthorized = "020\r\n<NorvoIPPhoneError Number=\"4\" />";
/// The telephone shows "XML Error [4]" for such an object, or nothing, and its pusher is told the same error.
constexpr const char* kBadObject = "020\r\n<NorvoIPPhoneError Number=\"4\" />";
constexpr std::chrono::seconds kRunLimit{5};

struct PushAnswer {
    PushResult result = PUSH_RESULT_NO_ANSWER;
    std::string text;
};

/// The writing end of the pipe for one response.
struct ResponseWriter {
    std::mutex lock;
    UniqueFd end;

    /// The outcome goes first, as one byte, then the response and its terminator, all in one write.
    void send(PushOutcome outcome, const std::string& response)
    {
        const std::string message = static_cast<char>(outcome) + response;
        const std::lock_guard guard(lock);
        if (end)
            retryOnSignal([&] { return write(end.get(), message.c_str(), message.size() + 1); });
    }

    void close()
    {
        const std::lock_guard guard(lock);
        end.reset();
    }
};

/// Takes the credentials out of the block: they count for one request only.
PushCredentials takeCredentials()
{
    const HeldGuiBlock block;
    if (!block)
        return {};
    PushCredentials credentials = GUI_makeCredentials(fieldView(block->pushUser), fieldView(block->pushPassword));
    fillField(block->pushUser, "");
    fillField(block->pushPassword, "");
    return credentials;
}

/// The answer to an object that was let go unrun, as the charging display and a closing GUI queue let every object
/// go: it is never run later, however soon the telephone is on.
PushAnswer unrunAnswer(std::string_view object)
{
    const std::optional<std::string> refusal = QXX_refusePush(object);
    return refusal ? PushAnswer{PUSH_RESULT_OK, *refusal} : PushAnswer{PUSH_RESULT_NO_ANSWER, {}};
}

/// The response comes back through a pipe, which also shows, by its end, that the object was let go unrun. An object
/// that runs later, because the GUI thread was busy, is answered as one that ran no execute item.
PushAnswer runObject(std::string_view object)
{
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        return {};
    const UniqueFd reader(ends[0]);
    auto writer = std::make_shared<ResponseWriter>();
    writer->end.reset(ends[1]);
    // An object can be left waiting for good; it then holds no descriptor and meets no broken pipe.
    const ScopeExit giveUp([remaining = std::weak_ptr(writer)] {
        if (const auto held = remaining.lock())
            held->close();
    });
    // Nothing but the queued work holds the writer, so its end shows that the object was let go.
    GUI_runOnGuiThread(
        [object = std::string(object),
         respond = PushResponder([writer = std::move(writer)](PushOutcome outcome, const std::string& response) {
             writer->send(outcome, response);
         })] { QXX_answerPush(object, respond); });

    std::array<char, PIPE_BUF> message{};
    if (!GUI_waitForDescriptor(reader.get(), POLLIN, kRunLimit))
        return {PUSH_RESULT_OK, {}};
    if (read(reader.get(), message.data(), message.size() - 1) <= 0)
        return unrunAnswer(object);
    if (static_cast<PushOutcome>(message.front()) == PushOutcome::Malformed)
        return {PUSH_RESULT_BAD_OBJECT, kBadObject};
    return {PUSH_RESULT_OK, std::string(fieldView(std::span(message).subspan(1)))};
}

/// What the screen shows: the charging display and the pictures of switching on and off are not the browser's.
PushAnswer takeScreenshot()
{
    const auto shown = std::make_unique<DrawSurface>();
    if (!GUI_copyFrameBuffer(*shown))
        return {};
    const std::vector<std::uint8_t> picture = IMG_buildScreenBmp(*shown);
    if (!GUI_writeFile(PUSH_SCREENSHOT_PATH, {reinterpret_cast<const char*>(picture.data()), picture.size()}))
        return {};
    return {PUSH_RESULT_OK, PUSH_SCREENSHOT_PATH};
}

/// The requests that were waiting together, the credentials that came with one of them if any, and the answer pipe.
struct Requests {
    std::vector<EvqMsgPtr> frames;
    PushCredentials credentials;
    UniqueFd answers;
};

int descriptorOf(GuiQueue& queue)
{
    const std::shared_lock lock(queue.lock);
    return queue.fd;
}

/// The relay stores credentials and sends their frame under the request pipe's write lock, and this takes them under
/// it too. So credentials are found only with their own frame among those taken, and with a pipe for its answer.
Requests takeRequests(GuiQueue& queue, EvqMsgPtr first)
{
    Requests requests;
    requests.frames.push_back(std::move(first));
    const FileLock turn(descriptorOf(queue), F_WRLCK);
    // Each pusher makes a new pipe under the same name. Opened now, a late answer goes to this one's and no other.
    requests.answers.reset(plat_openPipe(PUSH_ANSWER_PATH, O_RDWR | O_NONBLOCK | O_CLOEXEC));
    requests.credentials = takeCredentials();
    while (EvqMsgPtr later = GUI_pollFrame(queue))
        requests.frames.push_back(std::move(later));
    return requests;
}

std::optional<PushAnswer> answerTo(const EvqMsg& frame, const PushCredentials& credentials)
{
    if (!GUI_authenticate(credentials))
        return PushAnswer{PUSH_RESULT_NOT_AUTHORIZED, kNotAuthorized};
    if (frame.type == PUSH_REQUEST_SCREENSHOT)
        return takeScreenshot();
    if (frame.type != PUSH_REQUEST_OBJECT)
        return std::nullopt;
    const auto* object = reinterpret_cast<const char*>(frame.payload);
    plat_log(LOG_DEBUG, ">>> AUTO: HTTP_POST=%s\n", object);
    return runObject(object);
}

/// Requests that waited together cannot be told apart: all but one at most were written by another process or given
/// up by their pushers. None of them is served, so the credentials count for none.
void serve(const Requests& requests)
{
    if (requests.frames.size() > 1) {
        plat_log(LOG_WARNING, "%zu pushes waited together; none is served\n", requests.frames.size());
        return;
    }
    auto answer = answerTo(*requests.frames.front(), requests.credentials);
    if (!answer || !requests.answers)
        return;
    const std::size_t words = (answer->text.size() + sizeof(std::int32_t) - 1) / sizeof(std::int32_t);
    answer->text.resize(words * sizeof(std::int32_t));
    fifoSend(requests.answers.get(), answer->result, static_cast<int>(words), answer->text.data(), 0);
}

}  // namespace

void GUI_pushThread()
{
    static std::once_flag cacheMade;  // the second build starts this thread anew on every power-down
    std::call_once(cacheMade, GUI_initCredentialCache);
    GuiQueue queue;
    GUI_createQueue(queue, PUSH_REQUEST_PATH);
    while (!GUI_threadMustEnd())
        if (EvqMsgPtr frame = GUI_waitForFrame(queue))
            serve(takeRequests(queue, std::move(frame)));
    GUI_closeQueue(queue);
}
