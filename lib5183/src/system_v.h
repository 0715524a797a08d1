// The two System V calls whose raw form is easy to get wrong.
#pragma once

#include "base/scope.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <sys/sem.h>
#include <sys/shm.h>

/// Attaches a segment; null on failure, and for a negative id.
inline void* attachSegment(int shmId)
{
    void* address = shmId < 0 ? nullptr : shmat(shmId, nullptr, 0);
    return reinterpret_cast<std::intptr_t>(address) == -1 ? nullptr : address;
}

/// Adds to a semaphore, waiting through signals when it must, for at most `limit` when one is given. The kernel undoes
/// the change when the process ends.
inline bool adjustSemaphore(int semId, int index, short change, const timespec* limit = nullptr)
{
    // Orders this process's threads in a way that the language, and so the thread sanitizer, knows of. One counter
    // serves every semaphore, because one address holds now this block and now that.
    static std::atomic<unsigned> handOvers;
    if (change > 0)
        handOvers.fetch_add(1, std::memory_order_release);
    sembuf operation = {static_cast<unsigned short>(index), change, SEM_UNDO};
    const bool done = retryOnSignal([&] { return semtimedop(semId, &operation, 1, limit); }) == 0;
    static_cast<void>(handOvers.load(std::memory_order_acquire));
    return done;
}
