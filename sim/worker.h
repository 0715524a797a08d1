// What all stand-ins are made of: a thread that serves descriptors, and a record of what it received.
#pragma once

#include "base/scope.h"
#include "lib5183/fifo.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// A thread that runs one step again and again, from start() to stop().
class Worker {
public:
    ~Worker() { stop(); }

    void start(std::function<void()> step);
    void stop();

    /// For the step: waits a moment for input, less when woken. Returns the descriptors that have some.
    std::vector<int> wait(const std::vector<int>& descriptors, int milliseconds = 20);

    /// For the step: waits a moment for a frame on a pipe; null when none came.
    EvqMsgPtr waitForFrame(const UniqueFd& pipe);

    /// Cuts the current wait short.
    void wake();

    /// Whether the step is acting on some input.
    bool isBusy() const { return busy_; }

private:
    std::thread thread_;
    UniqueFd wakeUp_;
    std::atomic<bool> stopping_ = false, busy_ = false;
};

/// What a stand-in received, oldest first, for any thread to read.
template <typename Entry>
class Journal {
public:
    void add(Entry entry)
    {
        const std::lock_guard lock(mutex_);
        if (entries_.size() == kLimit)  // the simulator may run for days
            entries_.erase(entries_.begin(), entries_.begin() + kLimit / 2);
        entries_.push_back(std::move(entry));
    }

    std::vector<Entry> all() const
    {
        const std::lock_guard lock(mutex_);
        return entries_;
    }

    /// How many entries have a member of some value, as in `count(&CallEvent::code, SK_CODE_DIAL)`.
    template <typename Member, typename Value>
    int count(Member member, const Value& value) const
    {
        return static_cast<int>(std::ranges::count(all(), value, member));
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    static constexpr std::size_t kLimit = 20'000;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

/// A UNIX stream socket that listens at a path of the telephone.
UniqueFd listenAt(const char* path);

/// The next client of a listening socket.
UniqueFd acceptClient(const UniqueFd& listener);

/// Throws with errno when a system call that the simulator cannot do without has failed.
int required(int result, const char* what);
