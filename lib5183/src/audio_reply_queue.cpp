#include "lib5183/src/audio_reply_queue.h"

#include "base/build_variant.h"
#include "base/clock.h"
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/audio_protocol.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <climits>
#include <sys/msg.h>
#include <sys/sem.h>
#include <syslog.h>

int g_AudEventRspQueue = -1;

namespace {

constexpr int kPermissions = 0666;
constexpr mode_t kKeyFileMode = 0644;
constexpr std::size_t kMaxProgramName = 19;
constexpr int kAnswerLimitMs = 2000;
constexpr int kFirstPauseUs = 100;
constexpr int kLongestPauseUs = 10'000;

/// Calls `done` again and again, often at first, until it says so or the time of one answer has passed. Whether it
/// said so.
template <typename Done>
bool repeatUntilLimit(Done done)
{
    const std::int64_t deadline = monotonicMs() + plat_peerPatienceMs(kAnswerLimitMs);
    for (int pause = kFirstPauseUs;; pause = std::min(2 * pause, kLongestPauseUs)) {
        const bool lastLook = monotonicMs() >= deadline;
        if (done())
            return true;
        if (lastLook)
            return false;
        NU_Sleep_Usec(pause);
    }
}

bool readProgramName(std::span<char, kMaxProgramName + 1> name)
{
    char path[32];
    snprintf(path, sizeof path, "/proc/%d/cmdline", getpid());
    plat_log(LOG_INFO, "Module Name: %s\n", path);
    // This is about the process and not about the telephone, so it is the same on every machine.
    const UniqueFd file(open(path, O_RDONLY | O_CLOEXEC));
    char words[PATH_MAX] = {};
    if (!file || read(file.get(), words, sizeof words) < 0) {
        printf("no such file %s\n", path);
        return false;
    }
    const std::string_view command = fieldView(words);
    copyText(name, textAfter(command, command.rfind('/') + 1));
    return true;
}

/// The queue's key file and the project of its key, which is also the key of the turn's semaphores.
struct KeyFile {
    char path[64];
    int project;
};

/// One file for all processes of a program.
std::optional<KeyFile> programFile()
{
    KeyFile file = {{}, 0};
    char name[kMaxProgramName + 1];
    if (!readProgramName(name))
        return std::nullopt;
    snprintf(file.path, sizeof file.path, "/var/tmp/audrspq-%s", name);
    plat_log(LOG_INFO, "AUD RSP Q Name %s\n", file.path);
    return file;
}

/// One file for all programs, and a queue for each low byte of a process id.
KeyFile processFile()
{
    return {"/var/tmp/audevrspque", getpid() & UCHAR_MAX};
}

/// The program's file, found once: a program keeps its name. Only the holder of the caller's mutex uses it.
std::optional<KeyFile> knownProgramFile;

std::optional<KeyFile> keyFile()
{
    // Not if constexpr: each build compiles both ways, so the helpers of both count as used in each.
    if (kSecondBuild)
        return processFile();
    if (!knownProgramFile)
        knownProgramFile = programFile();
    return knownProgramFile;
}

/// Creates the key file when it is missing. Whoever made it, a reader may open it, and so it is opened only to read;
/// never through a link, which would create a file of another process's choosing, and without waiting for a writer
/// when a pipe lies there.
bool createKeyFile(const KeyFile& file)
{
    const UniqueFd fd(plat_open(file.path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK, kKeyFileMode));
    if (!fd && kSecondBuild)
        plat_log(LOG_ERR, "AudRspQueue_init, failed to open queue errno: %d \n", errno);
    else if (!fd)
        plat_log(LOG_ERR, "AudRspQueue_init, failed to create file %s: %d \n", file.path, errno);
    else if (kSecondBuild && g_AudEventRspQueue < 0)
        plat_log(LOG_INFO, "AudioRspQueue_Init() open fd: %d", fd.get());
    return static_cast<bool>(fd);
}

key_t queueKey(const KeyFile& file)
{
    const key_t key = plat_fileKey(file.path, file.project);
    if (key == -1)
        plat_log(LOG_ERR, "failed to create msg key errno: %d %m\n", errno);
    return key;
}

/// The semaphores at the queue's key.
enum TurnSemaphore : unsigned short { kTurn, kMark, kTurnSemaphores };

/// Takes the turn if it is free, in one step, so that no two processes see it free; the kernel gives it back when
/// the process ends.
bool tryTurn(int semaphores)
{
    sembuf take[] = {{kTurn, 0, IPC_NOWAIT}, {kTurn, 1, SEM_UNDO | IPC_NOWAIT}};
    return semop(semaphores, take, std::size(take)) == 0;
}

/// Tries for the turn until it is granted or the limit has passed. The set of semaphores, or -1.
int takeTurn(key_t key)
{
    const int semaphores = semget(key, kTurnSemaphores, IPC_CREAT | kPermissions);
    if (semaphores < 0) {
        plat_log(LOG_ERR, "failed to create turn semaphores errno: %d %m\n", errno);
        return -1;
    }
    bool taken = false;
    repeatUntilLimit([&] {
        taken = tryTurn(semaphores);
        return taken || (errno != EAGAIN && errno != EINTR);
    });
    if (!taken)
        plat_log(LOG_ERR, "AudEventRspQueue busy: no turn in time\n");
    return taken ? semaphores : -1;
}

/// The queue of the key, created when missing. Logged when it is not the one this process had.
int openQueue(key_t key)
{
    const int queue = msgget(key, IPC_CREAT | kPermissions);
    if (queue < 0)
        plat_log(LOG_ERR, "failed to create msg queue errno: %d %m\n", errno);
    if (queue >= 0 && queue != g_AudEventRspQueue) {
        plat_log(LOG_INFO, "AudioRspQueue_Init() msgKey = ftok(): %x", key);
        plat_log(LOG_INFO, "g_AudEventRspQueue -  msgGet qid = : %x \n", queue);
    }
    return queue;
}

/// What the mark says of the last turn.
enum TurnMark : int { kTurnEnded = 0, kTurnWaiting = 1 };

void markTurn(const AudioReplyTurn& turn, TurnMark mark)
{
    semctl(turn.semaphores(), kMark, SETVAL, int{mark});
}

/// Whether the last holder of the turn ended while it waited, as a process does that is killed.
bool lastTurnWasCutShort(const AudioReplyTurn& turn)
{
    return semctl(turn.semaphores(), kMark, GETVAL) == kTurnWaiting;
}

/// The queue, made anew when the last turn was cut short, since the answer it waited for may still come.
int freshQueue(key_t key, const AudioReplyTurn& turn)
{
    const int queue = openQueue(key);
    if (queue < 0 || !lastTurnWasCutShort(turn))
        return queue;
    msgctl(queue, IPC_RMID, nullptr);
    return openQueue(key);
}

ssize_t takeMessage(void* message, std::size_t length)
{
    return msgrcv(g_AudEventRspQueue, message, length, 0, IPC_NOWAIT | MSG_NOERROR);
}

void drainQueue()
{
    long type = 0;
    while (takeMessage(&type, 0) >= 0)
        continue;
}

/// msgrcv has no time limit, so this looks again and again, often at first.
ssize_t awaitMessage(void* message, std::size_t length)
{
    ssize_t received = -1;
    repeatUntilLimit([&] { return (received = takeMessage(message, length)) >= 0 || errno != ENOMSG; });
    return received;
}

}  // namespace

AudioReplyTurn::~AudioReplyTurn()
{
    sembuf give = {kTurn, -1, SEM_UNDO | IPC_NOWAIT};
    if (semaphores_ >= 0)
        retryOnSignal([&] { return semop(semaphores_, &give, 1); });
}

std::optional<AudioReplyTurn> takeAudioReplyTurn()
{
    const std::optional<KeyFile> file = keyFile();
    const key_t key = file && createKeyFile(*file) ? queueKey(*file) : -1;
    const int semaphores = key == -1 ? -1 : takeTurn(key);
    if (semaphores < 0)
        return std::nullopt;
    AudioReplyTurn turn(semaphores);
    g_AudEventRspQueue = freshQueue(key, turn);
    if (g_AudEventRspQueue < 0)
        return std::nullopt;
    drainQueue();
    markTurn(turn, kTurnWaiting);
    return turn;
}

ssize_t receiveAudioReply(const AudioReplyTurn& turn, void* reply, int length)
{
    const MallocPtr<long> message(static_cast<long*>(calloc(1, sizeof(long) + length)));
    const ssize_t received = message ? awaitMessage(message.get(), length) : -1;
    plat_log(LOG_NOTICE, "AudEventRspQueue -  msgrcv qid : 0x%x, buf 0x%x, size %d rv %d\n", g_AudEventRspQueue,
             static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(message.get())), length,
             static_cast<int>(received));
    if (received >= 0) {
        std::memcpy(reply, message.get() + 1, length);
    } else {
        // Nobody else waits on the queue during this turn, so it can go; the next turn makes a new one.
        msgctl(std::exchange(g_AudEventRspQueue, -1), IPC_RMID, nullptr);
    }
    markTurn(turn, kTurnEnded);
    return received;
}
