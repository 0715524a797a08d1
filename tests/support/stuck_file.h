// A named pipe in the place of a file that the code under test writes: it takes one page and then holds the writer,
// as a file system does that is slow to reach the flash.
#pragma once

#include "base/scope.h"
#include "platform/platform.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

/// Where a call list is written before it takes the place of the old file.
inline std::string temporaryCallListFile(const char* file)
{
    return std::string(file) + ".new";
}

/// A file whose next opening for writing waits until the test lets it go, as on a file system that is slow to reach
/// the flash; the writing itself then succeeds. The test holds a lease on the file, of whose breaking the kernel
/// tells it by SIGIO, which is ignored meanwhile.
class HeldFile {
public:
    explicit HeldFile(const std::string& path) : savedSignal_(std::signal(SIGIO, SIG_IGN))
    {
        {
            // Closed before the lease is taken: the kernel grants none while the file is open for writing.
            const UniqueFd made(plat_open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        }
        reader_.reset(plat_open(path.c_str(), O_RDONLY));
        leased_ = fcntl(reader_.get(), F_SETLEASE, F_WRLCK) == 0;
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile()
    {
        release();
        std::signal(SIGIO, savedSignal_);
    }

    /// Whether a writer waits to open the file.
    bool isWaitedFor() const { return leased_ && fcntl(reader_.get(), F_GETLEASE) == F_UNLCK; }

    /// Whether the kernel granted the lease, without which no writer is held.
    bool isLeased() const { return leased_; }

    /// Lets the writer go on.
    void release() { fcntl(reader_.get(), F_SETLEASE, F_UNLCK); }

private:
    void (*savedSignal_)(int);
    UniqueFd reader_;
    bool leased_ = false;
};

class StuckFile {
public:
    explicit StuckFile(const std::string& path)
    {
        mkfifo(plat_path(path.c_str()).text, 0600);
        reader_.reset(plat_open(path.c_str(), O_RDONLY | O_NONBLOCK));
        fcntl(reader_.get(), F_SETPIPE_SZ, static_cast<int>(sysconf(_SC_PAGESIZE)));
    }

    /// Whether the writer has filled the page, and so waits.
    bool isFull() const
    {
        int queued = 0;
        return ioctl(reader_.get(), FIONREAD, &queued) == 0 && queued >= sysconf(_SC_PAGESIZE);
    }

    /// Reads until the writer is done. A pipe takes no fsync, so the write fails in the end.
    template <typename Result>
    Result drainUntil(std::future<Result>& writer)
    {
        char bytes[4096];
        while (writer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            while (read(reader_.get(), bytes, sizeof bytes) > 0)
                continue;
        }
        return writer.get();
    }

private:
    UniqueFd reader_;
};
