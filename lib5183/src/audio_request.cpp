#include "lib5183/src/audio_request.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/src/audio_reply_queue.h"
#include "lib5183/src/frame.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

constexpr int kLowByte = 0xFF;
constexpr timeval kPipeReplyLimit = {0, 100'000};

/// Answers carry no sender, so only one thread at a time may wait for one. The key file's lock serialises processes,
/// but not the threads of one process.
Mutex replyMutex;

const AudEventEntry& entryOf(AudioRequestCode code)
{
    const AudEventEntry* entry = audEventTable;
    while (entry->code != 0 && entry->code != code)
        ++entry;
    return *entry;
}

int sendRequest(const AudEventEntry& entry, const AudioRequest& request)
{
    const auto& [a, b, c] = request.arguments;
    // A key tone's second argument is the key, which may be part of a password being typed.
    if (entry.code == AUD_REQ_KEYPADTONE_START)
        plat_log(LOG_NOTICE, "AUD Event = %s: %d - %d \n", entry.name, a, c);
    else
        plat_log(LOG_NOTICE, "AUD Event = %s: %d %d %d \n", entry.name, a, b, c);
    return sendAudioEventMsgQueue(entry.code, sizeof request / sizeof(std::int32_t), &request);
}

int handleRequest(const AudEventEntry& entry, int a, int b, int c, int replyLength, void* reply)
{
    AudioRequest request = {{a, b, c}, 0, 0, {}};
    if (!reply || replyLength <= 0)
        return sendRequest(entry, request) & kLowByte;
    std::memset(reply, 0, replyLength);
    const std::lock_guard lock(replyMutex);
    const std::optional<AudioReplyTurn> turn = takeAudioReplyTurn();
    if (!turn)
        return AUD_NO_ANSWER;
    request.replyLength = replyLength;
    request.replyQueue = g_AudEventRspQueue;
    const int sent = sendRequest(entry, request);
    return (sent < 0 ? sent : static_cast<int>(receiveAudioReply(*turn, reply, replyLength))) & kLowByte;
}

}  // namespace

const AudEventEntry* findAudioRequest(std::string_view name)
{
    for (const AudEventEntry* entry = audEventTable; entry->code != 0; ++entry) {
        if (entry->name == name)
            return entry;
    }
    return nullptr;
}

int requestAudio(AudioRequestCode code, int a, int b, int c)
{
    handleRequest(entryOf(code), a, b, c, 0, nullptr);
    return 0;
}

int askAudio(AudioRequestCode code, int argument, void* reply, int replyLength)
{
    return handleRequest(entryOf(code), argument, 0, 0, replyLength, reply);
}

int sendAudioPadded(AudioRequestCode code, std::size_t count, const void* bytes, std::size_t size)
{
    if (const EvqMsgPtr frame = newFrame(code, static_cast<int>(count))) {
        if (size > 0)
            std::memcpy(frame->payload, bytes, size);
        sendAudioEventMsgQueue(code, frame->count, frame->payload);
    }
    return 0;
}

int AUD_handleEventWithRsp(const char* name, int a, int b, int c, int replyLength, void* reply)
{
    const AudEventEntry* entry = findAudioRequest(textView(name));
    return entry ? handleRequest(*entry, a, b, c, replyLength, reply) : 0;
}

int AUD_handleEvent(const char* name, int a, int b, int c)
{
    AUD_handleEventWithRsp(name, a, b, c, 0, nullptr);
    return 0;
}

int sendAudioEventMsgQueue(int code, int count, const void* payload)
{
    int result = fifoNameSend(AUD_REQUEST_PIPE, code & kLowByte, count, payload, 0);
    if (result >= 0)
        return result;
    plat_log(LOG_ERR, "sendAudioEventMsgQueue failed![%d] Try alt-QUEUE\n", code);
    result = fifoNameSend(AUD_TEST_PIPE, code & kLowByte, count, payload, 0);
    if (result < 0)
        plat_log(LOG_ERR, "sendAudioEventTestQueue failed![%d]\n", code);
    return result;
}

int rcvAudioEventRspQueue(AudioReplyWords* out)
{
    EvqMsg* received = nullptr;
    const int result = fifoTimedRead(g_AudEventRspQueue, &received, FIFO_POLL, kPipeReplyLimit);
    const EvqMsgPtr frame(received);
    if (frame) {
        // The count is the peer's, and may be far more than the record holds.
        std::memcpy(out->words, frame->payload, std::min(payloadBytes(frame->count), sizeof out->words));
        plat_log(LOG_INFO, "rcvAudioEventRspQueue result ready\n");
    } else {
        plat_log(LOG_ERR, "rcvAudioEventRspQueue %s\n", result == FIFO_EMPTY ? "timed out " : "read ERROR");
    }
    return result;
}
