// Owners for descriptors, heap blocks and locks. Header-only and free of the C++ run-time library.
#pragma once

#include "base/clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

/// Owns a descriptor; a negative value owns nothing.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~UniqueFd() { reset(); }

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

    /// Closes what is owned and takes `fd`. Leaves errno alone, so that an early return still reports its cause.
    void reset(int fd = -1)
    {
        const int cause = errno;
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
        errno = cause;
    }

private:
    int fd_ = -1;
};

/// A deleter that calls `Release`, as in `std::unique_ptr<EvqMsg, ReleaseWith<evqMsgFree>>`.
template <auto Release>
struct ReleaseWith {
    template <typename T>
    void operator()(T* object) const
    {
        Release(object);
    }
};

/// Owns a block from malloc.
template <typename T>
using MallocPtr = std::unique_ptr<T, ReleaseWith<free>>;

/// Owns a stream.
using UniqueFile = std::unique_ptr<FILE, ReleaseWith<fclose>>;

/// A mutex for std::lock_guard that, unlike std::mutex, needs only libc.
class Mutex {
public:
    void lock() { pthread_mutex_lock(&handle_); }
    void unlock() { pthread_mutex_unlock(&handle_); }
    /// Waits for the mutex until a moment of the monotonic clock at the latest. Whether it was had.
    bool lockBy(std::int64_t deadlineUs);
    pthread_mutex_t* native() { return &handle_; }

private:
    pthread_mutex_t handle_ = PTHREAD_MUTEX_INITIALIZER;
};

/// Runs an action when the scope ends.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action_(); }

private:
    Action action_;
};

/// Repeats a system call for as long as a signal interrupts it.
template <typename Call>
auto retryOnSignal(Call call)
{
    auto result = call();
    while (result == -1 && errno == EINTR)
        result = call();
    return result;
}

/// Makes an attempt again and again, often at first, until it gives an answer or a moment of the monotonic clock has
/// passed, for a wait that the system gives no time limit. The attempt returns nothing to be made again. The answer, or
/// false when the time has passed.
template <typename Attempt>
bool attemptUntil(std::int64_t deadlineUs, Attempt attempt)
{
    constexpr std::int64_t kFirstPauseUs = 500;
    constexpr std::int64_t kLongestPauseUs = 20'000;
    for (std::int64_t pause = kFirstPauseUs;; pause = std::min(2 * pause, kLongestPauseUs)) {
        const bool lastLook = monotonicUs() >= deadlineUs;
        if (const std::optional<bool> answer = attempt())
            return *answer;
        if (lastLook)
            return false;
        const timespec length = timespecOfUs(pause);
        nanosleep(&length, nullptr);
    }
}

inline bool Mutex::lockBy(std::int64_t deadlineUs)
{
    // By attempts, since a wait for the mutex with a limit measures its time by the clock that can be set.
    return attemptUntil(deadlineUs,
                        [&] { return pthread_mutex_trylock(&handle_) == 0 ? std::optional(true) : std::nullopt; });
}

/// Holds an exclusive lock on a whole open file. It needs no write access to the file, so every process that may read
/// the file can take its turn; and so any of them may also keep it for ever, which is why the wait ends at a moment of
/// the monotonic clock.
class FileTurn {
public:
    FileTurn(int fd, std::int64_t deadlineUs) : fd_(takeBy(fd, deadlineUs) ? fd : -1) {}
    FileTurn(const FileTurn&) = delete;
    FileTurn& operator=(const FileTurn&) = delete;
    ~FileTurn()
    {
        if (fd_ >= 0)
            flock(fd_, LOCK_UN);
    }
    /// Whether the lock was granted.
    explicit operator bool() const { return fd_ >= 0; }

private:
    static bool takeBy(int fd, std::int64_t deadlineUs)
    {
        return attemptUntil(deadlineUs, [&]() -> std::optional<bool> {
            if (retryOnSignal([&] { return flock(fd, LOCK_EX | LOCK_NB); }) == 0)
                return true;
            return errno == EWOULDBLOCK ? std::nullopt : std::optional(false);
        });
    }

    int fd_;
};

/// How long a lock that another process takes for one read or write is waited for; one kept longer is stuck.
constexpr int kFileLockPatienceMs = 1000;

/// Holds a record lock (F_RDLCK or F_WRLCK) on a whole file. Another process may keep a lock for as long as it likes,
/// so the wait ends at a moment of the monotonic clock.
class FileLock {
public:
    FileLock(int fd, short type, std::int64_t deadlineUs) : fd_(takeBy(fd, type, deadlineUs) ? fd : -1) {}
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock()
    {
        if (fd_ >= 0)
            apply(fd_, F_UNLCK);
    }
    /// Whether the lock was granted.
    explicit operator bool() const { return fd_ >= 0; }

private:
    static bool apply(int fd, short type)
    {
        struct flock whole = {};
        whole.l_type = type;
        whole.l_whence = SEEK_SET;
        return retryOnSignal([&] { return fcntl(fd, F_SETLK, &whole); }) == 0;
    }
    static bool takeBy(int fd, short type, std::int64_t deadlineUs)
    {
        return attemptUntil(deadlineUs, [&]() -> std::optional<bool> {
            if (apply(fd, type))
                return true;
            return errno == EACCES || errno == EAGAIN ? std::nullopt : std::optional(false);
        });
    }

    int fd_;
};
