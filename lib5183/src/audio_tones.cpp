// Rings, tones and the status LED.
#include "base/text.h"
#include "lib5183/audio.h"
#include "lib5183/audio_legacy.h"
#include "lib5183/config_records.h"
#include "lib5183/src/audio_request.h"
#include "platform/platform.h"

#include <atomic>
#include <syslog.h>

namespace {

constexpr std::size_t kMaxFileName = 38;

enum { kKeyTone = 0, kDtmfTone = 1 };

/// The three words of colour and pattern that the ringer asks the status LED for.
struct LedWords {
    int a, b, c;
};
constexpr int kLedFromRinger = 0;
constexpr LedWords kLedRinging = {5, 0, 0};
constexpr LedWords kLedNotRinging = {0, 2, 0};

std::atomic<int> ringState = RING_STATE_IDLE;
std::atomic<int> ringType = 0;

int sendText(AudioRequestCode code, std::string_view text)
{
    return sendAudioPadded(code, text.size(), text.data(), text.size());
}

int sendByteAndFileName(AudioRequestCode code, int byte, const char* name)
{
    char payload[1 + kMaxFileName + 1] = {static_cast<char>(byte)};
    return sendText(code, {payload, 1 + copyText(std::span(payload).subspan(1), textView(name))});
}

void showOnLed(LedWords words)
{
    LED_Set_Status_Color(kLedFromRinger, words.a, words.b, words.c);
}

}  // namespace

int AUD_Ring_Start(int index, const char* name)
{
    ringState = RING_STATE_RINGING;
    showOnLed(kLedRinging);
    return sendByteAndFileName(AUD_REQ_RING_START, index, name);
}

int AUD_Ring_Play(const char* name)
{
    ringState = RING_STATE_PLAYING;
    plat_log(LOG_NOTICE, "AUD Event = \"AUD_RING_PLAY\"\n");
    return sendText(AUD_REQ_RING_PLAY, textView(name));
}

int AUD_Ring_Stop()
{
    ringState = RING_STATE_IDLE;
    showOnLed(kLedNotRinging);
    return requestAudio(AUD_REQ_RING_STOP);
}

int AUD_MT_StopRinger()
{
    return AUD_Ring_Stop();
}

int AUD_MT_StartRinger()
{
    ringState = RING_STATE_RINGING;
    return requestAudio(AUD_REQ_START_RINGER);
}

int LD_getRingState()
{
    return ringState;
}

int LD_getRingType()
{
    return ringType;
}

int LD_setRingType(int type)
{
    return ringType = type;
}

void LD_ring(int on)
{
    plat_log(LOG_ERR, "*** LD_ring(%d) <== should be removed\n", on);
    ringState = on ? RING_STATE_RINGING : RING_STATE_IDLE;
}

int AUD_Play_Tone_File(const char* path, int volume)
{
    return sendByteAndFileName(AUD_REQ_PLAY_TONE_FILE, volume, path);
}

int AUD_FullBattery_Start()
{
    return AUD_Play_Tone_File("/audio/FullBattery.raw", CFG_MAX_VOLUME);
}

int AUD_LowBattery_Start()
{
    return AUD_Play_Tone_File("/audio/LowBattery.raw", CFG_MAX_VOLUME);
}

int AUD_MsgToneStart()
{
    return AUD_Play_Tone_File("/audio/MsgTone.raw", CFG_MAX_VOLUME);
}

int AUD_Alert_Tone_Start()
{
    return AUD_Play_Tone_File("/audio/AlertTone.raw", CFG_MAX_VOLUME);
}

int AUD_KeyPadTone_Start(int tone, int duration)
{
    return requestAudio(AUD_REQ_KEYPADTONE_START, kKeyTone, static_cast<std::uint8_t>(tone), duration);
}

int AUD_DTMFTone_Start(int tone)
{
    return requestAudio(AUD_REQ_KEYPADTONE_START, kDtmfTone, static_cast<std::uint8_t>(tone), AUD_KEY_TONE_MS);
}

int AUD_CallBackAlertStart(const char* text)
{
    return sendText(AUD_REQ_CALLBACKALERT_START, textView(text));
}

int LED_Set_Status_Color(int source, int a, int b, int c)
{
    const std::int32_t words[] = {source, a, b, c};
    return sendAudioPadded(AUD_REQ_STATUS_LED, std::size(words), words, sizeof words);
}
