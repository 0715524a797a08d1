#include "lib5183/audio_media.h"

#include "base/build_variant.h"
#include "lib5183/shared_block.h"
#include "lib5183/src/audio_request.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <syslog.h>

int gLbrCodec = 0;

namespace {

constexpr int kMediaPortOffset = kSecondBuild ? GAUDIOVAR_MEDIA_PORT_SECOND_BUILD : GAUDIOVAR_MEDIA_PORT;
constexpr int kStreamStatsLength = sizeof(AudioStreamStats) - (kSecondBuild ? sizeof(std::int32_t) : 0);

/// The audio process expects a word for every byte of the record.
template <typename Request>
int sendChannelRequest(AudioRequestCode code, const Request& request)
{
    return sendAudioPadded(code, sizeof request, &request, sizeof request);
}

void copyKey(std::uint8_t (&field)[AUD_MEDIA_KEY_SIZE], const void* bytes, std::size_t length)
{
    if (bytes)
        std::memcpy(field, bytes, std::min(length, sizeof field));
}

MediaKeys mediaKeys(std::uint16_t keyLength, std::uint16_t saltLength, const void* key, const void* salt, int cipher)
{
    MediaKeys keys = {keyLength, saltLength, {}, {}, cipher};
    copyKey(keys.key, key, keyLength);
    copyKey(keys.salt, salt, saltLength);
    return keys;
}

int askAndLog(const char* label, AudioRequestCode code, int channel, void* out, int length)
{
    const int result = askAudio(code, channel, out, length);
    std::int32_t words[4] = {};
    if (out && length > 0)
        std::memcpy(words, out, std::min<std::size_t>(length, sizeof words));
    plat_log(LOG_NOTICE, "%s = %d %d %d %d\n", label, words[0], words[1], words[2], words[3]);
    return result;
}

}  // namespace

int AUD_MT_OpenEgressChannel(int channel, int stream, int mode, int codec, int packetMs, const int32_t* port,
                             uint32_t address, int options, uint16_t keyLength, uint16_t saltLength, const void* key,
                             const void* salt, int cipher)
{
    setGAudioVarVal(FIELD_INT, kMediaPortOffset, port);
    const auto portVariable = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(port));
    const MediaKeys keys = mediaKeys(keyLength, saltLength, key, salt, cipher);
    const EgressChannelRequest request = {channel, stream, mode,    codec,   packetMs, portVariable,
                                          0,       0,      address, options, keys};
    return sendChannelRequest(AUD_REQ_OPEN_EGRESS_CHANNEL, request);
}

int AUD_MT_OpenIngressChannel(int channel, int stream, int mode, uint32_t address, uint16_t port, int codec,
                              int packetMs, int options, int tos, int extra, uint16_t keyLength, uint16_t saltLength,
                              const void* key, const void* salt, int cipher)
{
    const MediaKeys keys = mediaKeys(keyLength, saltLength, key, salt, cipher);
    const IngressChannelRequest request = {channel, stream,   mode,    address, port,  0,
                                           codec,   packetMs, options, tos,     extra, keys};
    return sendChannelRequest(AUD_REQ_OPEN_INGRESS_CHANNEL, request);
}

int AUD_MT_OpenHootNHollerEgressChannel(int channel, int stream, int codec, int packetMs, uint32_t address,
                                        uint16_t port, int options)
{
    const EgressChannelRequest request = {channel, stream, 0, codec, packetMs, 0, port, 0, address, options, {}};
    return sendChannelRequest(AUD_REQ_OPEN_HOOT_EGRESS_CHANNEL, request);
}

int AUD_MT_OpenHootNHollerIngressChannel(int channel, int stream, int codec, int packetMs, uint32_t address,
                                         uint16_t port, int options)
{
    const IngressChannelRequest request = {channel, stream, 0, address, port, 0, codec, packetMs, options, 0, 0, {}};
    return sendChannelRequest(AUD_REQ_OPEN_HOOT_INGRESS_CHANNEL, request);
}

int AUD_MT_RTPGetPortNumber()
{
    std::int32_t port = 0;
    askAudio(AUD_REQ_RTP_GET_PORT_NUMBER, 0, &port, sizeof port);
    return port;
}

int AUD_MT_GetStreamStats(int channel, AudioStreamStats* out)
{
    return askAndLog("AUD_MT_GetStreamStats", AUD_REQ_GET_STREAM_STATS, channel, out, kStreamStatsLength);
}

int AUD_MT_GetJitterPegs(int channel, int length, void* out)
{
    return askAndLog("AUD_GetJitterPegs", AUD_REQ_GET_JITTER_PEGS, channel, out, length);
}

int AUD_MT_GetVersion()
{
    std::int32_t version[3];
    return askAudio(AUD_REQ_GET_VERSION, 0, version, sizeof version);
}
