#include "lib5183/audio_legacy.h"

#include "platform/platform.h"

#include <syslog.h>

int AUD_getTime()
{
    plat_log(LOG_ERR, "*** AUD_getTime()\n");
    return 0;
}

void RTP_reInitRx(int channel)
{
    plat_log(LOG_ERR, "*** RTP_reInitRx(%d)\n", channel);
}

int OpenRtpRxPortEX(int channel, int address, int port)
{
    plat_log(LOG_ERR, "*** OpenRtpRxPortEX(ch=%d, addr=%d, port=%d)\n", channel, address, port);
    return -1;
}

void AUD_setEncoderPacketType(int channel, int type)
{
    plat_log(LOG_ERR, "*** AUD_setEncoderPacketType(ch=%d, packetType=%d)\n", channel, type);
}

void RTP_setG711SizeTxPacket(int channel, int frames)
{
    plat_log(LOG_ERR, "*** RTP_setG711SizeTxPacket(ch=%d, nFrm=%d)\n", channel, frames);
}

void SetG723Mode(int a, int b, int c, int d, int e)
{
    plat_log(LOG_ERR, "*** SetG723Mode(%d, %d, %d, %d, %d)\n", a, b, c, d, e);
}

void RTP_initTx(int channel, int start)
{
    plat_log(LOG_ERR, "*** RTP_initTx(ch=%d, startTx=%d)\n", channel, start);
}

void RTP_setRemoteAddr(int channel, int address, int port)
{
    plat_log(LOG_ERR, "*** RTP_setRemoteAddr(ch=%d, addr=%d, port=%d)\n", channel, address, port);
}

void OpenRtpTxPort(int channel, int address, int port)
{
    plat_log(LOG_ERR, "*** OpenRtpTxPort(ch=%d, addr=%d, port=%d)\n", channel, address, port);
}

void AUD_enableLecAdaptation(int channel, int on)
{
    plat_log(LOG_ERR, "*** AUD_enableLecAdaptation(ch=%d, %d)\n", channel, on);
}

void AUD_enableSSuppr(int channel, int on)
{
    plat_log(LOG_ERR, "*** AUD_enableSSuppr(ch=%d, %d)\n", channel, on);
}

void RTP_initSourceInfo(int channel, int source)
{
    plat_log(LOG_ERR, "*** RTP_initSourceInfo(ch=%d, %d)\n", channel, source);
}

void AUD_stopCallProgressSignal(int channel)
{
    plat_log(LOG_ERR, "*** AUD_stopCallProgressSignal(ch=%d)\n", channel);
}

void AUD_enableRtpTx(int channel, int on)
{
    plat_log(LOG_ERR, "*** AUD_enableRtpTx(ch=%d, %d)\n", channel, on);
}

void AUD_enableRtpRx(int channel, int on)
{
    plat_log(LOG_ERR, "*** AUD_enableRtpRx(ch=%d, %d)\n", channel, on);
}

void AUD_enableEncoding(int channel, int on)
{
    plat_log(LOG_ERR, "*** AUD_enableEncoding(ch=%d, %d)\n", channel, on);
}

int AUD_getObject(int channel, int object)
{
    plat_log(LOG_ERR, "*** AUD_getObject(ch=%d, %d)\n", channel, object);
    return 0;
}

void CP_setCadence()
{
    plat_log(LOG_ERR, "*** CP_setCadence()\n");
}

void AUD_playCallProgressSignal(int channel, int signal)
{
    plat_log(LOG_ERR, "*** AUD_playCallProgressSignal(ch=%d, %d)\n", channel, signal);
}

int RtpOpenSocket(int channel)
{
    plat_log(LOG_ERR, "*** RtpOpenSocket(%d)\n", channel);
    return 0;
}

void LD_setMuteEnable(int on)
{
    plat_log(LOG_ERR, "*** LD_setMuteEnable(%d)\n", on);
}

int LDK_getHookState()
{
    plat_log(LOG_ERR, "*** LDK_getHookState()\n");
    return 0;
}

void LD_setDtmfEchoEnable(int on)
{
    plat_log(LOG_ERR, "*** LD_setDtmfEchoEnable(%d)\n", on);
}

void AUD_dtmfEchoOn(int digit)
{
    plat_log(LOG_ERR, "*** AUD_dtmfEchoOn(%d)\n", digit);
}

void AUD_dtmfEchoOff()
{
    plat_log(LOG_ERR, "*** AUD_dtmfEchoOff()\n");
}

void useHandset()
{
    plat_log(LOG_ERR, "*** useHandset()\n");
}

void useSpeaker()
{
    plat_log(LOG_ERR, "*** useSpeaker()\n");
}

char* formatFloatValue(char* out, size_t size, unsigned numerator, unsigned denominator)
{
    constexpr std::uint64_t kFourPlaces = 10000;
    const std::uint64_t scaled = denominator != 0 ? numerator * kFourPlaces / denominator : 0;
    snprintf(out, size, "%u.%04u", static_cast<unsigned>(scaled / kFourPlaces),
             static_cast<unsigned>(scaled % kFourPlaces));
    return out;
}
