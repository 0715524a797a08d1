// How the library's own modules name and send requests to the audio process.
#pragma once

#include "lib5183/audio_protocol.h"

#include <string_view>

/// The row of audEventTable with exactly this name, or null.
const AudEventEntry* findAudioRequest(std::string_view name);

/// Sends a request of audEventTable that wants no answer. Always 0.
int requestAudio(AudioRequestCode code, int a = 0, int b = 0, int c = 0);

/// Sends a request of audEventTable and waits for its answer, as AUD_handleEventWithRsp does.
int askAudio(AudioRequestCode code, int argument, void* reply, int replyLength);

/// Sends `count` words: the bytes given, which must fit, then zeros. Always 0.
int sendAudioPadded(AudioRequestCode code, std::size_t count, const void* bytes, std::size_t size);
