/*
 * Runs a worker that reads audio request frames from a named pipe, records each in a journal and
 * answers the few that expect data over the requester's message queue. While no frames arrive, the
 * same worker sends the battery readings still due after a change of charge. setBatteryPercent()
 * only stores two atomics, and the worker does the rest.
 */
#include "sim/audio_process.h"

#include "base/clock.h"
#include "base/text.h"
#include "lib5183/audio_media.h"
#include "lib5183/gui_messages.h"
#include "platform/platform.h"
#include "sim/root.h"

#include <sys/msg.h>

namespace {

/// gui distrusts a reading that is far from its running average, so the readings move in steps of this size.
constexpr std::int32_t kLargestStep = 150;

/// Enough readings to cross the whole range, let the average follow, and fill the window of the shutdown check.
constexpr int kReadingsPerChange = 40;

// A charge of 5 gives 55,450 and 100 gives 56,400; 0 drops to 55,200, well below the 55,410 of 1
// percent. That range of 1,200 takes 8 of the largest steps.
std::int32_t rawReadingOf(int percent)
{
    constexpr std::int32_t kFlat = 55'200, kNearlyFlat = 55'400, kPerPercent = 10;
    return percent == 0 ? kFlat : kNearlyFlat + percent * kPerPercent;
}

AudioStreamStats streamStatistics()
{
    AudioStreamStats stats = {};
    stats.senderPacketMs = stats.receiverPacketMs = 20;
    // One packet per 20 ms of clock time, so the counters grow between two requests; they wrap
    // after 100,000 packets.
    stats.senderPackets = stats.receiverPackets = static_cast<std::int32_t>(monotonicMs() / 20 % 100'000);
    stats.receiverLost = 2;
    stats.averageJitter[0] = 3;
    stats.maxJitter = 11;
    copyText(stats.senderCodec, "G.711u");
    copyText(stats.receiverCodec, "G.711u");
    // A braced list cannot hold arrays, so std::ref passes them as references and copyText still
    // sees their size.
    for (char(&score)[12] :
         {std::ref(stats.mosLqk), std::ref(stats.averageMosLqk), std::ref(stats.minMosLqk), std::ref(stats.maxMosLqk)})
        copyText(score, "4.4000");
    for (char(&ratio)[12] : {std::ref(stats.cumulativeConcealRatio), std::ref(stats.intervalConcealRatio),
                             std::ref(stats.maxConcealRatio)})
        copyText(ratio, "0.0004");
    copyText(stats.mosLqkVersion, "1.0");
    return stats;
}

void answer(int code, const AudioRequest& request)
{
    // msgsnd wants a positive long in front of the data, and its length argument does not include
    // that long.
    struct {
        long type = 1;
        char bytes[1024] = {};
    } reply;
    if (code == AUD_REQ_GET_STREAM_STATS)
        std::ranges::copy(bytesOf(streamStatistics()), reply.bytes);
    if (code == AUD_REQ_RTP_GET_PORT_NUMBER)
        std::ranges::copy(bytesOf(AudioProcess::kMediaPort), reply.bytes);
    // The length is cut to the buffer, and IPC_NOWAIT drops the answer when the queue is full so
    // that the worker never hangs. Codes without data above get zeros.
    msgsnd(request.replyQueue, &reply, std::min<std::size_t>(request.replyLength, sizeof reply.bytes), IPC_NOWAIT);
}

bool isAnswered(int code)
{
    return code == AUD_REQ_GET_STREAM_STATS || code == AUD_REQ_RTP_GET_PORT_NUMBER || code == AUD_REQ_GET_JITTER_PEGS ||
           code == AUD_REQ_GET_VERSION;
}

}  // namespace

void AudioProcess::start()
{
    // Stopping first makes a repeated start a restart. The pipe must exist before the worker,
    // which waits on it.
    stop();
    pipe_.reset(required(fifoCreate(AUD_REQUEST_PIPE), AUD_REQUEST_PIPE));
    worker_.start([this] { step(); });
}

void AudioProcess::stop()
{
    // The worker goes first because it uses the pipe.
    worker_.stop();
    pipe_.reset();
    plat_unlink(AUD_REQUEST_PIPE);
}

void AudioProcess::setBatteryPercent(int percent)
{
    // Stored before the count, so a worker that sees readings due also sees the new charge.
    percent_ = percent;
    readingsDue_ = kReadingsPerChange;
}

void AudioProcess::step()
{
    if (const EvqMsgPtr frame = worker_.waitForFrame(pipe_)) {
        handle(*frame);
    } else if (readingsDue_ > 0) {
        --readingsDue_;
        reportBattery();
    }
}

void AudioProcess::handle(const EvqMsg& frame)
{
    AudioFrame received = {
        frame.type, {}, {reinterpret_cast<const char*>(frame.payload), sizeof(std::int32_t) * frame.count}};
    AudioRequest request = {};
    // A short payload leaves the rest of the request zero, and with it the words copied next.
    std::memcpy(&request, frame.payload, std::min(sizeof request, received.payload.size()));
    std::memcpy(received.words.data(), &request, sizeof received.words);
    // Recorded before the answer goes out, so a requester that has its reply is already in the
    // journal.
    requests.add(received);

    if (frame.type == AUD_REQ_GET_BATTERY_LEVEL)
        reportBattery();
    else if (isAnswered(frame.type) && request.replyLength > 0)
        answer(frame.type, request);
}

void AudioProcess::reportBattery()
{
    const std::int32_t target = rawReadingOf(percent_);
    // Zero means no reading yet, so the first one jumps straight to the target. Later, going from
    // 80 to 5 percent moves 56,200 to 55,450 in five steps of 150. Only the worker touches
    // reading_.
    reading_ = reading_ == 0 ? target : std::clamp(target, reading_ - kLargestStep, reading_ + kLargestStep);
    fifoNameSend(GUI_QUEUE_PATH, GUI_MSG_BATTERY_READING, 1, &reading_, 0);
}
