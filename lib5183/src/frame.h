// The heap form of a frame, shared by the pipes and the event manager's socket.
#pragma once

#include "lib5183/fifo.h"

#include <cstdlib>

constexpr bool isFrameCount(int count)
{
    return count >= 0 && count <= EVQ_MAX_WORDS;
}

constexpr std::size_t payloadBytes(int count)
{
    return sizeof(std::int32_t) * count;
}

/// A frame with a zeroed payload and one more zero byte; null for a count that no frame has.
inline EvqMsgPtr newFrame(int type, int count)
{
    EvqMsgPtr frame(isFrameCount(count) ? static_cast<EvqMsg*>(calloc(1, sizeof(EvqMsg) + payloadBytes(count) + 1))
                                        : nullptr);
    if (frame) {
        frame->type = type;
        frame->count = count;
    }
    return frame;
}
