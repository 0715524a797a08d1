// The System V queue on which the audio process answers this program; its id is g_AudEventRspQueue.
//
// All processes of a program share the queue, and an answer does not say which request it belongs to. So a request
// that wants an answer takes a turn: a semaphore at the queue's key that the processes sharing the queue take one at
// a time, and the threads of one process behind a mutex that the caller holds around every call here. While the turn
// lasts, whatever arrives is the answer to this request, or else was left by a request that gave up. A queue that may
// still receive the answer to a request that gave up, after a time-out or with its process, is removed and made anew.
//
// The key file is only read: in the second build one file serves every program, whatever user it runs as, and the
// first program to come creates it. A lock of the file itself would need it open for writing, or else lock all of it
// and so make every program wait for the answers of every other.
#pragma once

#include <optional>
#include <sys/types.h>
#include <utility>

/// A turn at the reply queue, which ends when this is destroyed, or when its process ends.
class AudioReplyTurn {
public:
    explicit AudioReplyTurn(int semaphores) : semaphores_(semaphores) {}
    AudioReplyTurn(AudioReplyTurn&& other) noexcept : semaphores_(std::exchange(other.semaphores_, -1)) {}
    AudioReplyTurn& operator=(AudioReplyTurn&&) = delete;
    ~AudioReplyTurn();

    /// The set at the queue's key: the turn, and a mark that says whether the last turn ended.
    int semaphores() const { return semaphores_; }

private:
    int semaphores_;
};

/// Takes a turn, waiting no longer than one answer may take, and opens the queue anew in case a process of the
/// program removed it. Throws away what nobody waits for. Empty when there is no queue to be had, or no turn in time.
std::optional<AudioReplyTurn> takeAudioReplyTurn();

/// Waits for one answer and copies it, padded with zeros. Returns its length, or -1 when none came in time: then the
/// queue is removed, so that the late answer finds none and no later request takes it for its own.
ssize_t receiveAudioReply(const AudioReplyTurn& turn, void* reply, int length);
