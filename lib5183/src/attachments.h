// Keeps the shared blocks attached between uses. One key press reads them half a dozen times, and mapping a segment,
// faulting its page in and unmapping it again costs far more than the reading.
#pragma once

/// The address of the segment that a key names now; null on failure, and for a negative id.
void* borrowSegment(int shmKey, int shmId);

/// Ends one use of an address. False when it is not that of a segment.
bool returnSegment(const void* address);
