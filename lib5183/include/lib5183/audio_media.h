// Media channels, their statistics, and the plain controls of the audio process's DSP.
//
// An egress channel runs from the network to the ear, an ingress channel from the microphone to the network; a
// hoot-n-holler channel is a multicast one. Functions that only send a request return 0, whatever became of it.
#pragma once

#include "lib5183/api.h"

/// The channel argument that means the stream now running.
enum { AUD_CURRENT_CHANNEL = -1 };

/// The statistics of a media stream. lib5183-b fills all but the last word. Texts may fill their fields.
typedef struct AudioStreamStats {
    int32_t header[24];
    int32_t senderPacketMs;
    int32_t senderPackets;
    int32_t reserved1;
    char senderCodec[32];
    int32_t receiverPacketMs;
    int32_t receiverPackets;
    int32_t reserved2;
    char receiverCodec[12];
    int32_t receiverDiscarded;
    int32_t receiverLost;
    int32_t averageJitter[2];
    int32_t maxJitter;
    uint8_t reserved3[20];
    uint8_t tos[4];  ///< shown in the order 1, 0, 3, 2
    char mosLqk[12];
    char averageMosLqk[12];
    char minMosLqk[12];
    char maxMosLqk[12];
    char mosLqkVersion[12];
    char cumulativeConcealRatio[12];
    char intervalConcealRatio[12];
    char maxConcealRatio[12];
    int32_t concealSeconds;
    int32_t severeConcealSeconds;
} AudioStreamStats;
static_assert(sizeof(AudioStreamStats) == 312 && offsetof(AudioStreamStats, senderCodec) == 108 &&
                  offsetof(AudioStreamStats, receiverCodec) == 152 && offsetof(AudioStreamStats, maxJitter) == 180 &&
                  offsetof(AudioStreamStats, tos) == 204 && offsetof(AudioStreamStats, concealSeconds) == 304,
              "wire layout");

LIB5183_BEGIN_DECLS

/// Non-zero while only low-bit-rate codecs may be used. The library keeps it for the programs that link it.
extern int gLbrCodec;

/// Opens an egress channel on the local port `*port`. Key and salt may be null; at most 16 bytes of each are sent.
int AUD_MT_OpenEgressChannel(int channel, int stream, int mode, int codec, int packetMs, const int32_t* port,
                             uint32_t address, int options, uint16_t keyLength, uint16_t saltLength, const void* key,
                             const void* salt, int cipher);
/// Opens an ingress channel to an address and port. Key and salt as above.
int AUD_MT_OpenIngressChannel(int channel, int stream, int mode, uint32_t address, uint16_t port, int codec,
                              int packetMs, int options, int tos, int extra, uint16_t keyLength, uint16_t saltLength,
                              const void* key, const void* salt, int cipher);
/// Each opens a multicast channel.
int AUD_MT_OpenHootNHollerEgressChannel(int channel, int stream, int codec, int packetMs, uint32_t address,
                                        uint16_t port, int options);
int AUD_MT_OpenHootNHollerIngressChannel(int channel, int stream, int codec, int packetMs, uint32_t address,
                                         uint16_t port, int options);
/// Each closes a channel.
int AUD_MT_CloseEgressChannel(int channel, int stream, int mode);
int AUD_MT_CloseIngressChannel(int channel, int stream, int mode);
int AUD_MT_CloseHootNHollerEgressChannel(int channel, int stream);
int AUD_MT_CloseHootNHollerIngressChannel(int channel, int stream);

/// The local media port; 0 when the audio process does not answer.
int AUD_MT_RTPGetPortNumber(void);
/// Each waits for an answer (zeros when none comes) and returns what AUD_handleEventWithRsp returns.
int AUD_MT_GetStreamStats(int channel, AudioStreamStats* out);
int AUD_MT_GetJitterPegs(int channel, int length, void* out);
int AUD_MT_GetVersion(void);

/// Each sends the request that it is named after. None waits for an answer; the arguments are the audio process's.
int AUD_MT_doorextSignon(void);
int AUD_MT_Start(void);
int AUD_MT_Stop(void);
int AUD_MT_CheckHeadset(void);
int AUD_MT_GetLastError(void);
int AUD_MT_GetNumMediaCapabilities(void);
int AUD_MT_StopTone(void);
int AUD_MT_StartCustomTone(void);
int AUD_MT_UpdateToneTable(void);
int AUD_MT_DtmfOff(void);
int AUD_MT_SetVolume(void);
int AUD_MT_SetVolumeDefault(void);
int AUD_MT_GetVolumeDefault(void);
int AUD_MT_TraceDsp(void);
int AUD_MT_GetVideoCapabilities(void);
int AUD_MT_GetAudioCapabilities(void);
int AUD_MT_DeepSleep(void);
int AUD_MT_ReStart(void);
int AUD_MT_Sleep(void);
int AUD_MT_Wakeup(void);
int AUD_MT_PrintBatteryLevel(void);
int AUD_MT_StartDsp(void);
int AUD_MT_StopDsp(void);
int AUD_MT_Init(void);
int AUD_MT_SleepTimer(int a);
int AUD_MT_SetLocalIPAddr(int address);
int AUD_MT_GetNumberOfEgressChannels(int a);
int AUD_MT_GetNumberOfIngressChannels(int a);
int AUD_MT_UseLowBandwidthCodecOnly(int on);
int AUD_MT_SetRingPath(int path);
int AUD_MT_SetState(int state);
int AUD_MT_DtmfConfiguration(int a);
int AUD_MT_GetVolumeSteps(int a);
int AUD_MT_SetSideTone(int a);
int AUD_MT_SetLocalIPPorts(int a, int b);
int AUD_MT_GetMediaCapabilities(int a, int b);
int AUD_MT_SetCallback(int a, int b);
int AUD_MT_StartTone(int a, int b);
int AUD_MT_DtmfOn(int a, int b);
int AUD_MT_PlayPcm(int a, int b, int c);
int AUD_MT_DtmfBurst(int a, int b, int c);
int AUD_MT_ChannelMixOn(int a, int b, int c);
int AUD_MT_ChannelMixOff(int a, int b, int c);

LIB5183_END_DECLS
