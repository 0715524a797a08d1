#include "lib5183/fifo.h"

#include "base/build_variant.h"
#include "base/clock.h"
#include "base/scope.h"
#include "lib5183/src/frame.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <syslog.h>

namespace {

constexpr int kSendAttempts = 3;
/// Any process may write to a pipe, which opens it for reading too. Set after creation, since the process's umask may
/// take bits away.
constexpr mode_t kPipeMode = 0777;
constexpr int kSendRetryUs = 2500;

/// How long a writer waits for another process to let go of a pipe's lock. A writer holds it for one write only, so
/// a holder that keeps it longer is stuck or hostile, and no thread may wait for it without a bound.
constexpr int kLockWaitMs = 50;
/// More pipes than threads of a process are never written at once.
constexpr int kPipeTurns = 32;

/// The threads of this process that write one pipe, or close a descriptor of it. A record lock belongs to the whole
/// process, and closing any descriptor of the pipe drops it, so these take turns; the writers of other pipes do not
/// wait for them.
struct PipeTurn {
    dev_t device;
    ino_t inode;
    int users;  ///< under `pipeTurns.lock`; the slot is free at 0
    Mutex turn;
};

struct {
    Mutex lock;
    std::array<PipeTurn, kPipeTurns> slots;
    /// For a pipe that finds every slot taken, which only a process with more writing threads than slots can cause.
    PipeTurn spare;
} pipeTurns;

PipeTurn* claimPipeTurn(const struct stat& pipe)
{
    const std::lock_guard lock(pipeTurns.lock);
    auto* claimed = std::ranges::find_if(pipeTurns.slots, [&](const PipeTurn& slot) {
        return slot.users > 0 && slot.device == pipe.st_dev && slot.inode == pipe.st_ino;
    });
    // While the spare is in use, every pipe without a slot of its own goes there, so that a pipe has one turn only.
    if (claimed == pipeTurns.slots.end() && pipeTurns.spare.users == 0) {
        claimed = std::ranges::find(pipeTurns.slots, 0, &PipeTurn::users);
        if (claimed != pipeTurns.slots.end()) {
            claimed->device = pipe.st_dev;
            claimed->inode = pipe.st_ino;
        }
    }
    PipeTurn& turn = claimed == pipeTurns.slots.end() ? pipeTurns.spare : *claimed;
    ++turn.users;
    return &turn;
}

/// Holds this process's turn at the pipe that a descriptor is open on.
class PipeTurnScope {
public:
    explicit PipeTurnScope(int fd)
    {
        struct stat pipe = {};
        if (fstat(fd, &pipe) != 0)
            return;  // nothing to write to or close
        slot_ = claimPipeTurn(pipe);
        slot_->turn.lock();
    }
    PipeTurnScope(const PipeTurnScope&) = delete;
    PipeTurnScope& operator=(const PipeTurnScope&) = delete;
    ~PipeTurnScope()
    {
        if (!slot_)
            return;
        slot_->turn.unlock();
        const std::lock_guard lock(pipeTurns.lock);
        --slot_->users;
    }

private:
    PipeTurn* slot_ = nullptr;
};

/// Whether one write of `size` bytes is sure to be taken whole or not at all, enlarging a pipe that is too small.
bool fitsWhole(int fd, std::size_t size)
{
    if (size <= PIPE_BUF)
        return true;
    int capacity = fcntl(fd, F_GETPIPE_SZ);
    int queued = 0;
    if (capacity < 0 || ioctl(fd, FIONREAD, &queued) != 0)
        return true;  // not a pipe
    if (static_cast<std::size_t>(capacity) < size)
        capacity = fcntl(fd, F_SETPIPE_SZ, static_cast<int>(size));

    // A pipe fills in pages. Any two neighbours hold more than one page of data, but for the one being read.
    const long page = sysconf(_SC_PAGESIZE);
    const long pagesInUse = queued == 0 ? 0 : 2 * (queued / page) + 2;
    return static_cast<long>(size) <= capacity - pagesInUse * page;
}

/// A frame of up to PIPE_BUF bytes is written whole by the kernel, so it goes out even when another process keeps
/// the lock; a larger one could be split by that process's writes, and is refused.
ssize_t writeWhole(int fd, const EvqMsg& frame, std::size_t size)
{
    const PipeTurnScope turn(fd);
    const FileLock lock(fd, F_WRLCK, monotonicUs() + plat_peerPatienceMs(kLockWaitMs) * kUsPerMs);
    const bool mayWrite = (lock || size <= PIPE_BUF) && fitsWhole(fd, size);
    const ssize_t written = mayWrite ? retryOnSignal([&] { return write(fd, &frame, size); }) : -1;
    if (!mayWrite)
        errno = EAGAIN;
    return written;
}

int waitReadable(int fd, int mode, timeval limit)
{
    const std::int64_t deadline = monotonicUs() + std::int64_t{limit.tv_sec} * kUsPerSecond + limit.tv_usec;
    pollfd wanted = {fd, POLLIN, 0};
    const auto wait = [&] {
        const std::int64_t leftMs =
            std::clamp<std::int64_t>((deadline - monotonicUs() + kUsPerMs - 1) / kUsPerMs, 0, INT_MAX);
        return poll(&wanted, 1, mode == FIFO_WAIT ? -1 : mode == FIFO_POLL ? 0 : static_cast<int>(leftMs));
    };
    const int ready = fd < 0 ? -1 : retryOnSignal(wait);
    if (ready < 0 || (wanted.revents & POLLNVAL)) {
        plat_log(LOG_ERR, "fifoRead select Error code: %d\n", -1);
        return FIFO_FAILED;
    }
    if (ready == 0)
        return mode == FIFO_POLL ? FIFO_EMPTY : FIFO_NO_DATA;
    return 0;
}

int readExactly(int fd, void* out, std::size_t size, int mode, timeval limit)
{
    for (std::size_t done = 0; done < size;) {
        if (const int failure = waitReadable(fd, mode, limit))
            return failure;
        const ssize_t got = retryOnSignal([&] { return read(fd, static_cast<char*>(out) + done, size - done); });
        if (got <= 0) {
            perror("read data error");
            return FIFO_NO_DATA;
        }
        done += got;
    }
    return 0;
}

int failCreate(const char* step)
{
    perror(step);
    return -1;
}

}  // namespace

int fifoCreate(const char* path)
{
    if (!path || !*path)
        return failCreate("name error");
    const int fd = plat_makePipe(path, kPipeMode);
    return fd >= 0 ? fd : failCreate("mkfifo error");
}

int fifoSend(int fd, int type, int count, const void* payload, int)
{
    const EvqMsgPtr frame = newFrame(type, count);
    if (!frame)
        return FIFO_FAILED;
    if (payload)
        std::memcpy(frame->payload, payload, payloadBytes(count));

    const std::size_t size = sizeof(EvqMsg) + payloadBytes(count);
    const ssize_t written = writeWhole(fd, *frame, size);
    if (written == static_cast<ssize_t>(size))
        return 0;
    const int failure = errno;
    perror("write msg error");
    if constexpr (!kSecondBuild) {
        errno = failure;
        plat_log(LOG_ERR, "fifoSend err: %d %m\n", static_cast<int>(written));
    }
    return FIFO_FULL;
}

int fifoNameSend(const char* path, int type, int count, const void* payload, int spare)
{
    const int fd = plat_openPipe(path, O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        plat_log(LOG_ERR, "open \"%s\" err:%m\n", path ? path : "");
        return FIFO_FAILED;
    }
    int result = fifoSend(fd, type, count, payload, spare);
    for (int attempt = 1; result == FIFO_FULL && attempt < kSendAttempts; ++attempt) {
        NU_Sleep_Usec(kSendRetryUs);
        result = fifoSend(fd, type, count, payload, spare);
    }
    if (fifoClose(fd) == 0)
        return result;
    plat_log(LOG_ERR, "close[%d] err:%m\n", fd);
    return FIFO_FAILED;
}

int fifoTimedRead(int fd, EvqMsg** frame, int mode, timeval limit)
{
    *frame = nullptr;
    std::int32_t header[2] = {};
    if (const int failure = readExactly(fd, header, sizeof header, mode, limit))
        return failure;

    const auto [type, count] = header;
    EvqMsgPtr received = newFrame(type, count);
    if (!received) {
        plat_log(LOG_ERR, "read_que_agrc_error:%d\n", count);
        return FIFO_BAD_COUNT;
    }
    if (const int failure = readExactly(fd, received->payload, payloadBytes(count), mode, limit))
        return failure;
    *frame = received.release();
    return 0;
}

int fifoRead(int fd, EvqMsg** frame, int mode)
{
    return fifoTimedRead(fd, frame, mode, {});
}

void evqMsgFree(EvqMsg* frame)
{
    free(frame);
}

int fifoClose(int fd)
{
    const PipeTurnScope turn(fd);
    return close(fd);
}

int fifoDelete(const char* path)
{
    return plat_unlink(path);
}
