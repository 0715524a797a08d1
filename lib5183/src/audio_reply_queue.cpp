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
#include <syslog.h>

int g_AudEventRspQueue = -1;

namespace {

constexpr int kPermissions = 0666;
constexpr mode_t kKeyFileMode = 0644;
constexpr std::size_t kMaxProgramName = 19;
constexpr int kAnswerLimitMs = 2000;
constexpr int kFirstPauseUs = 100;
constexpr int kLongestPauseUs = 10'000;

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

std::optional<key_t> keyOf(const char* path, int project)
{
    const key_t key = plat_fileKey(path, project);
    if (key == -1) {
        plat_log(LOG_ERR, "failed to create msg key errno: %d %m\n", errno);
        return std::nullopt;
    }
    plat_log(LOG_INFO, "AudioRspQueue_Init() msgKey = ftok(): %x", key);
    return key;
}

/// One key for all processes of a program.
std::optional<key_t> programKey()
{
    char name[kMaxProgramName + 1];
    if (!readProgramName(name))
        return std::nullopt;
    char path[64];
    snprintf(path, sizeof path, "/var/tmp/audrspq-%s", name);
    plat_log(LOG_INFO, "AUD RSP Q Name %s\n", path);
    if (!UniqueFd(plat_open(path, O_RDONLY | O_CREAT, kKeyFileMode))) {
        plat_log(LOG_ERR, "AudRspQueue_init, failed to create file %s: %d \n", path, errno);
        return std::nullopt;
    }
    return keyOf(path, 0);
}

/// One key for each low byte of a process id.
std::optional<key_t> processKey()
{
    constexpr char kPath[] = "/var/tmp/audevrspque";
    const UniqueFd file(plat_open(kPath, O_RDONLY | O_CREAT, kKeyFileMode));
    if (!file) {
        plat_log(LOG_ERR, "AudRspQueue_init, failed to open queue errno: %d \n", errno);
        return std::nullopt;
    }
    plat_log(LOG_INFO, "AudioRspQueue_Init() open fd: %d", file.get());
    return keyOf(kPath, getpid() & UCHAR_MAX);
}

bool openQueue()
{
    const std::optional<key_t> key = kSecondBuild ? processKey() : programKey();
    g_AudEventRspQueue = key ? msgget(*key, IPC_CREAT | kPermissions) : -1;
    if (g_AudEventRspQueue >= 0)
        plat_log(LOG_INFO, "g_AudEventRspQueue -  msgGet qid = : %x \n", g_AudEventRspQueue);
    else if (key)
        plat_log(LOG_ERR, "failed to create msg queue errno: %d %m\n", errno);
    return g_AudEventRspQueue >= 0;
}

ssize_t takeMessage(void* message, std::size_t length)
{
    return msgrcv(g_AudEventRspQueue, message, length, 0, IPC_NOWAIT | MSG_NOERROR);
}

/// False when the queue no longer exists.
bool drainQueue()
{
    long type = 0;
    while (takeMessage(&type, 0) >= 0)
        continue;
    return errno == ENOMSG;
}

/// msgrcv has no time limit, so this looks again and again, often at first.
ssize_t awaitMessage(void* message, std::size_t length)
{
    const std::int64_t deadline = monotonicMs() + plat_peerPatienceMs(kAnswerLimitMs);
    for (int pause = kFirstPauseUs;; pause = std::min(2 * pause, kLongestPauseUs)) {
        const bool lastLook = monotonicMs() >= deadline;
        const ssize_t received = takeMessage(message, length);
        if (received >= 0 || errno != ENOMSG || lastLook)
            return received;
        NU_Sleep_Usec(pause);
    }
}

}  // namespace

bool prepareAudioReplyQueue()
{
    return (g_AudEventRspQueue >= 0 && drainQueue()) || (openQueue() && drainQueue());
}

ssize_t receiveAudioReply(void* reply, int length)
{
    const MallocPtr<long> message(static_cast<long*>(calloc(1, sizeof(long) + length)));
    const ssize_t received = message ? awaitMessage(message.get(), length) : -1;
    plat_log(LOG_NOTICE, "AudEventRspQueue -  msgrcv qid : 0x%x, buf 0x%x, size %d rv %d\n", g_AudEventRspQueue,
             static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(message.get())), length,
             static_cast<int>(received));
    if (received >= 0) {
        std::memcpy(reply, message.get() + 1, length);
        return received;
    }
    // An answer does not say which request it belongs to. A late one must find this queue gone.
    msgctl(std::exchange(g_AudEventRspQueue, -1), IPC_RMID, nullptr);
    return -1;
}
