// Entry points from the time when each program drove the DSP itself. They are kept so that older programs still link.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// Each only logs its call, as an error. OpenRtpRxPortEX returns -1, the others that return anything 0.
int AUD_getTime(void);
void RTP_reInitRx(int channel);
int OpenRtpRxPortEX(int channel, int address, int port);
void AUD_setEncoderPacketType(int channel, int type);
void RTP_setG711SizeTxPacket(int channel, int frames);
void SetG723Mode(int a, int b, int c, int d, int e);
void RTP_initTx(int channel, int start);
void RTP_setRemoteAddr(int channel, int address, int port);
void OpenRtpTxPort(int channel, int address, int port);
void AUD_enableLecAdaptation(int channel, int on);
void AUD_enableSSuppr(int channel, int on);
void RTP_initSourceInfo(int channel, int source);
void AUD_stopCallProgressSignal(int channel);
void AUD_enableRtpTx(int channel, int on);
void AUD_enableRtpRx(int channel, int on);
void AUD_enableEncoding(int channel, int on);
int AUD_getObject(int channel, int object);
void CP_setCadence(void);
void AUD_playCallProgressSignal(int channel, int signal);
int RtpOpenSocket(int channel);
void LD_setMuteEnable(int on);
int LDK_getHookState(void);
void LD_setDtmfEchoEnable(int on);
void AUD_dtmfEchoOn(int digit);
void AUD_dtmfEchoOff(void);
void useHandset(void);
void useSpeaker(void);

/// Logs its call and sets this process's ring state, without a word to the audio process.
void LD_ring(int on);

/// Writes a quotient with four decimal places, cut and not rounded; "0.0000" for a denominator of 0. Returns `out`.
char* formatFloatValue(char* out, size_t size, unsigned numerator, unsigned denominator);

LIB5183_END_DECLS
