// Framed messages on named pipes: every queue between the telephone's processes and between the threads of gui.
//
// A pipe belongs to its one reader, which creates it. Any thread of any process may write; a frame arrives whole and
// once, or not at all.
#pragma once

#include "lib5183/api.h"

#include <sys/time.h>

LIB5183_BEGIN_DECLS

/// One frame. A received frame is followed by one zero byte, so a text payload is always terminated.
typedef struct EvqMsg {
    int32_t type;   ///< its meaning is the channel's
    int32_t count;  ///< number of payload words
    int32_t payload[];
} EvqMsg;
static_assert(sizeof(EvqMsg) == 8 && offsetof(EvqMsg, payload) == 8, "frame header");

/// The largest word count that is sent or received.
enum { EVQ_MAX_WORDS = 65536 };

/// How long a read waits.
enum { FIFO_POLL = 0, FIFO_WAIT = 1, FIFO_WAIT_LIMITED = 2 };

/// Results other than 0.
enum {
    FIFO_FAILED = -1,     ///< a bad argument, or the pipe cannot be opened, closed or waited for
    FIFO_FULL = -2,       ///< the frame was not taken
    FIFO_BAD_COUNT = -5,  ///< a header with a negative or absurd word count
    FIFO_NO_DATA = -6,    ///< the read failed or the time limit passed
    FIFO_EMPTY = -8,      ///< FIFO_POLL found nothing
};

/// Replaces whatever is at the path by a new pipe that anyone may write, and opens it. Returns a descriptor or -1.
int fifoCreate(const char* path);

/// Sends `count` words on an open pipe without waiting for room. `spare` has no effect.
int fifoSend(int fd, int type, int count, const void* payload, int spare);

/// Sends on the pipe at a path, trying three times while it is full.
int fifoNameSend(const char* path, int type, int count, const void* payload, int spare);

/// Reads one frame, for the caller to free with evqMsgFree; null unless the result is 0. The limit counts anew for
/// each piece of a frame and is ignored with FIFO_WAIT.
int fifoTimedRead(int fd, EvqMsg** frame, int mode, struct timeval limit);

/// Reads one frame, waiting for it with FIFO_WAIT and only looking otherwise.
int fifoRead(int fd, EvqMsg** frame, int mode);

/// Frees a received frame; null is ignored.
void evqMsgFree(EvqMsg* frame);

/// Closes a pipe's descriptor; the result of close.
int fifoClose(int fd);

/// Removes a pipe's file; the result of unlink.
int fifoDelete(const char* path);

LIB5183_END_DECLS

#ifdef __cplusplus
#include <memory>

/// Owns a received frame.
struct EvqMsgDeleter {
    void operator()(EvqMsg* frame) const { evqMsgFree(frame); }
};
using EvqMsgPtr = std::unique_ptr<EvqMsg, EvqMsgDeleter>;
#endif
