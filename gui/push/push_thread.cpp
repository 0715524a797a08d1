#include "gui/push/push_thread.h"

#include "base/clock.h"
#include "base/scope.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/draw/regions.h"
#include "gui/markup/draw/screen.h"
#include "gui/push/push_credentials.h"
#include "gui/push/screen_dump.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/queue.h"
#include "gui/threads/held_gui_block.h"
#include "gui/threads/threads.h"
#include "lib5183/fifo.h"
#include "lib5183/gui_block.h"
#include "lib5183/push_relay.h"
#include "platform/platform.h"

#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <poll.h>
#include <shared_mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <vector>

namespace {

constexpr const char* kNotAuthorized = "020\r\n<NorvoIPPhoneError Number=\"4\" />";
/// The telephone shows "XML Error [4]" for such an object, or nothing, and its pusher is told the same error.
constexpr const char* kBadObject = "020\r\n<NorvoIPPhoneError Number=\"4\" />";
constexpr std::chrono::seconds kRunLimit{5};
/// How long another process may hold a pipe's lock before the push thread gives up on it.
constexpr std::chrono::milliseconds kLockPatience{1000};
/// The request pipe while no thread serves pushes: anyone may try to write, nobody may read.
constexpr mode_t kUnreadPipeMode = 0222;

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

/// One request, as the relay writes it.
struct PushRequest {
    int type = 0;
    std::string text;
};

/// What waited in the request pipe, the credentials that were stored with it, and the pipe for its answer.
struct Requests {
    std::string bytes;
    PushCredentials credentials;
    UniqueFd answers;
};

/// The moment until which a pipe's lock is waited for: another process may keep it for as long as it likes.
std::int64_t lockDeadlineUs()
{
    return monotonicUs() + kLockPatience.count() * kUsPerMs;
}

int descriptorOf(GuiQueue& queue)
{
    const std::shared_lock lock(queue.lock);
    return queue.fd;
}

/// The bytes that wait in a pipe now; what comes later waits for the next turn.
std::string takeWaiting(int fd)
{
    int queued = 0;
    if (ioctl(fd, FIONREAD, &queued) != 0 || queued <= 0)
        return {};
    std::string bytes(static_cast<std::size_t>(queued), '\0');
    std::size_t done = 0;
    for (ssize_t got = 0; done < bytes.size(); done += static_cast<std::size_t>(got)) {
        got = retryOnSignal([&] { return read(fd, bytes.data() + done, bytes.size() - done); });
        if (got <= 0)
            break;
    }
    bytes.resize(done);
    return bytes;
}

/// The answer pipe, when it is a pipe of one name that a process reads, as the relay reads the one that it makes for
/// each request. A pipe that nobody reads, or another name of some other pipe, is answered nothing.
UniqueFd openAnswerPipe()
{
    // Opening for writing alone fails at once when nobody reads; so it comes before the opening that reads too.
    const UniqueFd probe(plat_openPipe(PUSH_ANSWER_PATH, O_WRONLY | O_NONBLOCK));
    UniqueFd answers(probe ? plat_openPipe(PUSH_ANSWER_PATH, O_RDWR | O_NONBLOCK) : -1);
    struct stat probed = {}, opened = {};
    if (!answers || fstat(probe.get(), &probed) != 0 || fstat(answers.get(), &opened) != 0 ||
        probed.st_ino != opened.st_ino || probed.st_dev != opened.st_dev || opened.st_nlink != 1)
        return {};
    return answers;
}

/// The relay stores credentials and sends their request under the request pipe's write lock, and this takes them
/// under it too, with all that waits in the pipe and the answer pipe that the relay made before. So credentials are
/// taken only with the bytes that their request is among, and end with them whatever those turn out to be. When the
/// lock cannot be had, what waits is taken all the same, and dropped.
Requests takeRequests(int fd)
{
    Requests requests;
    const FileLock turn(fd, F_WRLCK, lockDeadlineUs());
    if (turn) {
        requests.answers = openAnswerPipe();
        requests.credentials = takeCredentials();
    }
    requests.bytes = takeWaiting(fd);
    if (!turn) {
        plat_log(LOG_WARNING, "The push pipe stayed locked; %zu bytes are dropped\n", requests.bytes.size());
        requests.bytes.clear();
    }
    return requests;
}

/// The request that the bytes are, when they are exactly one as the relay writes it: a text that fills its words.
/// Nothing for a request cut short, for more than one (which cannot be told apart: all but one at most were written
/// by another process or given up by their pushers), and for a header that would take another's request for its own.
std::optional<PushRequest> onlyRequest(std::string_view bytes)
{
    std::int32_t header[2] = {};
    if (bytes.size() < sizeof header)
        return std::nullopt;
    std::memcpy(header, bytes.data(), sizeof header);
    const auto [type, count] = header;
    const std::string_view payload = bytes.substr(sizeof header);
    const std::string_view text = payload.substr(0, std::min(payload.find('\0'), payload.size()));
    const std::size_t words = payload.size() / sizeof(std::int32_t);
    if (count < 0 || payload.size() % sizeof(std::int32_t) != 0 || words != static_cast<std::size_t>(count) ||
        (text.size() + sizeof(std::int32_t) - 1) / sizeof(std::int32_t) != words)
        return std::nullopt;
    return PushRequest{type, std::string(text)};
}

std::optional<PushAnswer> answerTo(const PushRequest& request, const PushCredentials& credentials)
{
    if (!GUI_authenticate(credentials))
        return PushAnswer{PUSH_RESULT_NOT_AUTHORIZED, kNotAuthorized};
    if (request.type == PUSH_REQUEST_SCREENSHOT)
        return takeScreenshot();
    if (request.type != PUSH_REQUEST_OBJECT)
        return std::nullopt;
    plat_log(LOG_DEBUG, ">>> AUTO: HTTP_POST=%s\n", request.text.c_str());
    return runObject(request.text);
}

/// Sends an answer unless the pipe stays locked by another process. fifoSend then takes the lock that this process
/// already holds, at once.
void sendAnswer(int fd, PushAnswer answer)
{
    const FileLock turn(fd, F_WRLCK, lockDeadlineUs());
    if (!turn) {
        plat_log(LOG_WARNING, "The answer pipe stayed locked; the answer is dropped\n");
        return;
    }
    const std::size_t words = (answer.text.size() + sizeof(std::int32_t) - 1) / sizeof(std::int32_t);
    answer.text.resize(words * sizeof(std::int32_t));
    fifoSend(fd, answer.result, static_cast<int>(words), answer.text.data(), 0);
}

void serve(const Requests& requests)
{
    const std::optional<PushRequest> request = onlyRequest(requests.bytes);
    if (!request) {
        if (!requests.bytes.empty())
            plat_log(LOG_WARNING, "%zu bytes of pushes are not one request; none is served\n", requests.bytes.size());
        return;
    }
    std::optional<PushAnswer> answer = answerTo(*request, requests.credentials);
    if (answer && requests.answers)
        sendAnswer(requests.answers.get(), std::move(*answer));
}

}  // namespace

void GUI_pushThread()
{
    static std::once_flag cacheMade;  // the second build starts this thread anew on every power-down
    std::call_once(cacheMade, GUI_initCredentialCache);
    GuiQueue queue;
    GUI_createQueue(queue, PUSH_REQUEST_PATH);
    while (!GUI_threadMustEnd())
        if (GUI_waitForDescriptor(descriptorOf(queue), POLLIN, kWaitForever))
            serve(takeRequests(descriptorOf(queue)));
    GUI_closeQueue(queue);
    GUI_keepPushPipeUnread();
}

void GUI_keepPushPipeUnread()
{
    UniqueFd(plat_makePipe(PUSH_REQUEST_PATH, kUnreadPipeMode));
}
