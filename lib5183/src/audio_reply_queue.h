// The System V queue on which the audio process answers this program; its id is g_AudEventRspQueue.
// One thread at a time may use it.
#pragma once

#include <sys/types.h>

/// Opens the queue if need be and throws away answers that nobody waited for. False when there is no queue to be had.
bool prepareAudioReplyQueue();

/// Waits for one answer and copies it, padded with zeros. Returns its length, or -1 when none came in time.
ssize_t receiveAudioReply(void* reply, int length);
