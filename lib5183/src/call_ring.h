// The ring arithmetic of a CallList. Other processes write the list too, so its counters are never trusted as indexes.
#pragma once

#include "lib5183/call_lists.h"

#include <algorithm>

/// The number of calls held.
inline int callCount(const CallList& list)
{
    return std::min<int>(list.count, CALL_LIST_CAPACITY);
}

/// The call with an index, counted from the oldest.
template <typename List>
auto& callAt(List& list, int index)
{
    return list.entries[(list.oldest + index) % CALL_LIST_SLOTS];
}

/// Makes the list hold the `count` calls from the oldest slot on.
inline void setCallCount(CallList& list, int count)
{
    list.count = static_cast<uint8_t>(count);
    list.next = static_cast<uint8_t>((list.oldest + count) % CALL_LIST_SLOTS);
}

/// Adds a call as the newest; a full list loses its oldest.
inline void appendCall(CallList& list, const CallLogEntry& call)
{
    const int count = callCount(list);
    callAt(list, count) = call;
    if (count == CALL_LIST_CAPACITY)
        list.oldest = static_cast<uint8_t>((list.oldest + 1) % CALL_LIST_SLOTS);
    setCallCount(list, std::min<int>(count + 1, CALL_LIST_CAPACITY));
}
