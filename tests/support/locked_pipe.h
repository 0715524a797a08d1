// Another process that takes the lock on a pipe of the telephone, as any writer does, and then keeps it.
#pragma once

#include "base/scope.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"

#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class LockedPipe {
public:
    /// Returns once the child holds the lock on the pipe at `path`, which must have its reader.
    explicit LockedPipe(const std::string& path)
    {
        int ends[2] = {-1, -1};
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        UniqueFd childEnd(ends[1]);
        control_.reset(ends[0]);
        child_ = forkChild([&] {
            control_.reset();
            const UniqueFd pipe(plat_open(path.c_str(), O_WRONLY | O_NONBLOCK));
            const char locked = pipe && lockf(pipe.get(), F_LOCK, 0) == 0 ? 'y' : 'n';
            write(childEnd.get(), &locked, 1);
            char never = 0;
            return static_cast<int>(read(childEnd.get(), &never, 1));  // until the test closes its end
        });
        childEnd.reset();
        char locked = 0;
        held_ = read(control_.get(), &locked, 1) == 1 && locked == 'y';
    }
    LockedPipe(const LockedPipe&) = delete;
    LockedPipe& operator=(const LockedPipe&) = delete;
    ~LockedPipe() { release(); }

    /// Whether the child took the lock.
    bool isHeld() const { return held_; }

    /// Ends the child, and with it its lock.
    void release()
    {
        if (child_ <= 0)
            return;
        control_.reset();
        reapChild(child_);
        child_ = -1;
        held_ = false;
    }

private:
    UniqueFd control_;
    pid_t child_ = -1;
    bool held_ = false;
};
