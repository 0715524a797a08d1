#include "gui/apps/glue/streams.h"

#include "base/text.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/saved_volume.h"
#include "lib5183/addresses.h"
#include "lib5183/audio.h"
#include "lib5183/audio_media.h"
#include "lib5183/call_events.h"
#include "lib5183/config_status.h"
#include "lib5183/gui_messages.h"

#include <arpa/inet.h>
#include <atomic>

namespace {

// What the audio process is told about every stream.
constexpr int kChannel = 2;
constexpr int kStream = 0;
constexpr int kUnicastMode = 1;
constexpr int kCodec = 4;
constexpr int kPacketMs = 20;
constexpr int kMulticastReceiveOptions = 3;
constexpr int kVoiceDscp = 46;
constexpr int kVoiceTos = kVoiceDscp << 2;

struct {
    std::atomic<int> open;  ///< one bit for each direction
    std::atomic<int> localReceivePort;
    bool locked;
} streams;

int bitOf(StreamDirection direction)
{
    return 1 << static_cast<int>(direction);
}

void startTransmitting(std::uint32_t address, std::uint16_t port)
{
    SK_handleEvent("RTPTX", nullptr);
    if (STRM_isMulticastAddress(address))
        AUD_MT_OpenHootNHollerIngressChannel(kChannel, kStream, kCodec, kPacketMs, address, port, 0);
    else
        AUD_MT_OpenIngressChannel(kChannel, kStream, kUnicastMode, address, port, kCodec, kPacketMs, 0, kVoiceTos, 0, 0,
                                  0, nullptr, nullptr, 0);
    setTOSValueStatus(kVoiceDscp);
}

void startReceiving(std::uint32_t address, std::int32_t port)
{
    if (port == 0)
        port = AUD_MT_RTPGetPortNumber();
    SK_handleEvent("RTPRX", nullptr);
    if (STRM_isMulticastAddress(address))
        AUD_MT_OpenHootNHollerEgressChannel(kChannel, kStream, kCodec, kPacketMs, address,
                                            static_cast<std::uint16_t>(port), kMulticastReceiveOptions);
    else
        AUD_MT_OpenEgressChannel(kChannel, kStream, kUnicastMode, kCodec, kPacketMs, &port, address, 0, 0, 0, nullptr,
                                 nullptr, 0);
    streams.localReceivePort = port;
    if (AUD_getAudioPath() == AUD_PATH_HANDSET) {
        APP_selectSpeakerPath();
        GUI_sendMessage(GUI_MSG_STATUS_BAR);
    }
}

void stopTransmitting()
{
    SK_handleEvent("STOP_TX", nullptr);
    AUD_MT_CloseHootNHollerIngressChannel(kChannel, kStream);
}

void stopReceiving()
{
    SK_handleEvent("STOP_RX", nullptr);
    AUD_MT_CloseHootNHollerEgressChannel(kChannel, kStream);
    if (APP_isPhoneIdle())
        APP_selectHandsetPath();
    GUI_sendMessage(GUI_MSG_STATUS_BAR);
}

}  // namespace

StreamAddress STRM_parseStreamAddress(std::string_view text)
{
    if (text.starts_with("//"))
        text.remove_prefix(2);
    text = takeUntil(text, "/");
    StreamAddress stream;
    URL2Ip(std::string(takeUntil(text, ":")).c_str(), &stream.address);
    stream.port = leadingNumber(takeUntil(text, ":"));
    stream.volume = std::clamp(leadingNumber(text), 0, 100);
    return stream;
}

bool STRM_isMulticastAddress(std::uint32_t address)
{
    return STRM_isMulticastHostOrder(ntohl(address));
}

bool STRM_isMulticastHostOrder(std::uint32_t address)
{
    constexpr int kFirstOctetShift = 24;
    constexpr std::uint32_t kLowestFirstOctet = 225, kHighestFirstOctet = 239;
    const std::uint32_t firstOctet = address >> kFirstOctetShift;
    return firstOctet >= kLowestFirstOctet && firstOctet <= kHighestFirstOctet;
}

void STRM_startRtpStream(StreamDirection direction, std::uint32_t address, int port)
{
    streams.open |= bitOf(direction);
    if (direction == StreamDirection::Transmit)
        startTransmitting(address, static_cast<std::uint16_t>(port));
    else
        startReceiving(address, port);
    GUI_refreshPromptLine();
}

void STRM_stopRtpStream(StreamDirection direction)
{
    streams.open &= ~bitOf(direction);
    if (direction == StreamDirection::Transmit)
        stopTransmitting();
    else
        stopReceiving();
    GUI_refreshPromptLine();
}

void STRM_stopAllStreams()
{
    if (streams.locked)
        return;
    GUI_restoreVolume();
    if (STRM_isAnyOpen()) {
        STRM_stopRtpStream(StreamDirection::Receive);
        STRM_stopRtpStream(StreamDirection::Transmit);
    }
}

int STRM_streamState()
{
    return streams.open;
}

bool STRM_isOpen(StreamDirection direction)
{
    return (streams.open & bitOf(direction)) != 0;
}

bool STRM_isAnyOpen()
{
    return streams.open != 0;
}

void STRM_setLocked(bool locked)
{
    streams.locked = locked;
}

int STRM_localReceivePort()
{
    return streams.localReceivePort;
}
