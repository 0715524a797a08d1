#include "tests/support/phone_activity.h"

#include "base/text.h"
#include "lib5183/gui_messages.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <filesystem>
#include <fstream>
#include <sys/ioctl.h>
#include <sys/msg.h>
#include <sys/syscall.h>

namespace fs = std::filesystem;

namespace {

fs::path processFolder(pid_t pid)
{
    return fs::path("/proc") / std::to_string(pid);
}

std::string statusField(const fs::path& folder, std::string_view field)
{
    std::ifstream status(folder / "status");
    for (std::string line; std::getline(status, line);)
        if (std::string_view rest = line; takeUntil(rest, ":") == field)
            return std::string(trimmed(rest));
    return {};
}

bool isPipeEmpty(const char* path)
{
    const UniqueFd pipe(plat_open(path, O_RDONLY | O_NONBLOCK));
    int queued = 0;
    return !pipe || ioctl(pipe.get(), FIONREAD, &queued) != 0 || queued == 0;
}

/// Whether the audio process and init have taken all that gui sent them.
bool havePeersCaughtUp()
{
    msqid_ds queue = {};
    msgctl(msgget(plat_fileKey(INIT_QUEUE_PATH, INIT_QUEUE_PROJECT), 0), IPC_STAT, &queue);
    return queue.msg_qnum == 0 && isPipeEmpty(AUD_REQUEST_PIPE);
}

/// Whether a thread sleeps for a time or waits for a helper program, and so has more to do. No thread of gui waits for
/// input in a plain read: one that starts a program reads until the program has taken the place of the child.
bool isPausing(const fs::path& thread)
{
    long call = -1;
    std::ifstream(thread / "syscall") >> call;
    return call == SYS_clock_nanosleep || call == SYS_wait4 || call == SYS_read || call == SYS_semop ||
           call == SYS_semtimedop;
}

/// How often gui's threads have gone to sleep; nothing while one of them is at work.
std::optional<long> sleepCount(pid_t pid)
{
    long count = 0;
    std::error_code gone;
    for (fs::directory_iterator thread(processFolder(pid) / "task", gone); thread != end(thread);
         thread.increment(gone)) {
        const bool isEntryThread = thread->path().filename() == std::to_string(pid);
        if (!statusField(*thread, "State").starts_with('S') || (!isEntryThread && isPausing(*thread)))
            return std::nullopt;
        count += leadingNumber(statusField(*thread, "voluntary_ctxt_switches"));
    }
    return count;
}

}  // namespace

bool areInputPipesEmpty()
{
    return isPipeEmpty(kKeypadDevice) && isPipeEmpty(SK_QUEUE_PATH) && isPipeEmpty(GUI_QUEUE_PATH);
}

bool isPhoneAtRest(const Phone& phone)
{
    // If no thread woke between the two counts, the rest was all true at one moment. A thread that waits for a peer's
    // answer sleeps as one that waits for input does, so the peers are asked too.
    const pid_t gui = phone.init.guiPid();
    const std::optional<long> before = sleepCount(gui);
    return gui == 0 || (before && havePeersCaughtUp() && !phone.security.isServing() && areInputPipesEmpty() &&
                        !phone.calls.isBusy() && isPipeEmpty(GUI_QUEUE_PATH) && sleepCount(gui) == before);
}

int countProcessEntries(pid_t pid, const char* folder)
{
    return static_cast<int>(std::distance(fs::directory_iterator(processFolder(pid) / folder), {}));
}

long processStatus(pid_t pid, const char* field)
{
    return leadingNumber(statusField(processFolder(pid), field));
}
