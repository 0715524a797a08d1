// The text files in which the call lists survive a restart.
#pragma once

#include "base/scope.h"
#include "lib5183/call_lists.h"

#include <cstdint>
#include <optional>

/// A turn at writing the call-log files. The writers take turns, the threads of a process and the processes among
/// them, so that the copy of a list that one writes is never older than what another wrote before it. Take it before
/// the block, never while holding it. The wait for it has a bound: a writer that cannot have its turn leaves its list
/// marked as changed, and the next save writes it.
class CallLogTurn {
public:
    CallLogTurn();
    /// Whether the turn is held; without it nothing is written.
    explicit operator bool() const { return lock_ && *lock_; }

private:
    /// The turn among the threads of this process.
    class ThreadTurn {
    public:
        ThreadTurn(Mutex& turn, std::int64_t deadlineUs) : turn_(turn), held_(turn.lockBy(deadlineUs)) {}
        ThreadTurn(const ThreadTurn&) = delete;
        ThreadTurn& operator=(const ThreadTurn&) = delete;
        ~ThreadTurn()
        {
            if (held_)
                turn_.unlock();
        }
        explicit operator bool() const { return held_; }

    private:
        Mutex& turn_;
        bool held_;
    };

    std::int64_t deadlineUs_;
    ThreadTurn thread_;
    UniqueFd file_;
    std::optional<FileTurn> lock_;
};

/// Fills the three lists of GTMLXVar from their files, and removes a file that a writer left unfinished.
void loadCallLists();

/// Replaces the file of a list. A failure leaves the file as it was. This waits for the flash, so the block is not
/// held.
bool saveCallList(const CallList& list, int listId);

/// Ends the file of an emptied list before its first call, in place. This too waits for the flash.
bool endCallLogFile(const CallList& list, int listId);

/// Notes in a list of the block that its file now holds `written`, a copy taken earlier, unless the list has changed
/// since.
void markSaved(CallList& list, const CallList& written);
