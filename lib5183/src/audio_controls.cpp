// The requests that are no more than a code and its arguments.
#include "lib5183/audio.h"
#include "lib5183/audio_media.h"
#include "lib5183/src/audio_request.h"

int AUD_Ring_PlayTemp()
{
    return requestAudio(AUD_REQ_RING_PLAY_TEMP);
}

int AUD_Ring_PlaySaved()
{
    return requestAudio(AUD_REQ_RING_PLAY_SAVED);
}

int AUD_Ring_Select()
{
    return requestAudio(AUD_REQ_RING_SELECT);
}

int AUD_StopRing()
{
    return requestAudio(AUD_REQ_STOP_RINGER);
}

int AUD_Play_CallWaiting_Tone()
{
    return requestAudio(AUD_REQ_CALLWAITING_TONE);
}

int AUD_KeyPadTone_Stop()
{
    return requestAudio(AUD_REQ_KEYPADTONE_STOP);
}

int AUD_LowBattery_Stop()
{
    return requestAudio(AUD_REQ_LOWBATTERY_STOP);
}

int AUD_MsgToneStop()
{
    return requestAudio(AUD_REQ_MSGTONE_STOP);
}

int AUD_CallBackAlertStop()
{
    return requestAudio(AUD_REQ_CALLBACKALERT_STOP);
}

int AUD_MT_GetBatteryLevel()
{
    return requestAudio(AUD_REQ_GET_BATTERY_LEVEL);
}

int AUD_MT_Mute(int on)
{
    return requestAudio(AUD_REQ_MUTE, on);
}

int AUD_MT_CloseEgressChannel(int channel, int stream, int mode)
{
    return requestAudio(AUD_REQ_CLOSE_EGRESS_CHANNEL, channel, stream, mode);
}

int AUD_MT_CloseIngressChannel(int channel, int stream, int mode)
{
    return requestAudio(AUD_REQ_CLOSE_INGRESS_CHANNEL, channel, stream, mode);
}

int AUD_MT_CloseHootNHollerEgressChannel(int channel, int stream)
{
    return requestAudio(AUD_REQ_CLOSE_HOOT_EGRESS_CHANNEL, channel, stream);
}

int AUD_MT_CloseHootNHollerIngressChannel(int channel, int stream)
{
    return requestAudio(AUD_REQ_CLOSE_HOOT_INGRESS_CHANNEL, channel, stream);
}

int AUD_MT_doorextSignon()
{
    return requestAudio(AUD_REQ_DOOREXT_SIGNON);
}

int AUD_MT_Start()
{
    return requestAudio(AUD_REQ_START);
}

int AUD_MT_Stop()
{
    return requestAudio(AUD_REQ_STOP);
}

int AUD_MT_CheckHeadset()
{
    return requestAudio(AUD_REQ_CHECK_HEADSET);
}

int AUD_MT_GetLastError()
{
    return requestAudio(AUD_REQ_GET_LAST_ERROR);
}

int AUD_MT_GetNumMediaCapabilities()
{
    return requestAudio(AUD_REQ_GET_NUM_MEDIA_CAPABILITIES);
}

int AUD_MT_StopTone()
{
    return requestAudio(AUD_REQ_STOP_TONE);
}

int AUD_MT_StartCustomTone()
{
    return requestAudio(AUD_REQ_START_CUSTOM_TONE);
}

int AUD_MT_UpdateToneTable()
{
    return requestAudio(AUD_REQ_UPDATE_TONE_TABLE);
}

int AUD_MT_DtmfOff()
{
    return requestAudio(AUD_REQ_DTMF_OFF);
}

int AUD_MT_SetVolume()
{
    return requestAudio(AUD_REQ_SET_VOLUME);
}

int AUD_MT_SetVolumeDefault()
{
    return requestAudio(AUD_REQ_SET_VOLUME_DEFAULT);
}

int AUD_MT_GetVolumeDefault()
{
    return requestAudio(AUD_REQ_GET_VOLUME_DEFAULT);
}

int AUD_MT_TraceDsp()
{
    return requestAudio(AUD_REQ_TRACE_DSP);
}

int AUD_MT_GetVideoCapabilities()
{
    return requestAudio(AUD_REQ_GET_VIDEO_CAPABILITIES);
}

int AUD_MT_GetAudioCapabilities()
{
    return requestAudio(AUD_REQ_GET_AUDIO_CAPABILITIES);
}

int AUD_MT_DeepSleep()
{
    return requestAudio(AUD_REQ_DEEP_SLEEP);
}

int AUD_MT_ReStart()
{
    return requestAudio(AUD_REQ_RESTART);
}

int AUD_MT_Sleep()
{
    return requestAudio(AUD_REQ_SLEEP);
}

int AUD_MT_Wakeup()
{
    return requestAudio(AUD_REQ_WAKEUP);
}

int AUD_MT_PrintBatteryLevel()
{
    return requestAudio(AUD_REQ_PRINT_BATTERY_LEVEL);
}

int AUD_MT_StartDsp()
{
    return requestAudio(AUD_REQ_START_DSP);
}

int AUD_MT_StopDsp()
{
    return requestAudio(AUD_REQ_STOP_DSP);
}

int AUD_MT_Init()
{
    return requestAudio(AUD_REQ_INIT);
}

int AUD_MT_SleepTimer(int a)
{
    return requestAudio(AUD_REQ_SLEEP_TIMER, a);
}

int AUD_MT_SetLocalIPAddr(int address)
{
    return requestAudio(AUD_REQ_SET_LOCAL_IP_ADDR, address);
}

int AUD_MT_GetNumberOfEgressChannels(int a)
{
    return requestAudio(AUD_REQ_GET_NUMBER_OF_EGRESS_CHANNELS, a);
}

int AUD_MT_GetNumberOfIngressChannels(int a)
{
    return requestAudio(AUD_REQ_GET_NUMBER_OF_INGRESS_CHANNELS, a);
}

int AUD_MT_UseLowBandwidthCodecOnly(int on)
{
    return requestAudio(AUD_REQ_USE_LOW_BANDWIDTH_CODEC_ONLY, on);
}

int AUD_MT_SetRingPath(int path)
{
    return requestAudio(AUD_REQ_SET_RING_PATH, path);
}

int AUD_MT_SetState(int state)
{
    return requestAudio(AUD_REQ_SET_STATE, state);
}

int AUD_MT_DtmfConfiguration(int a)
{
    return requestAudio(AUD_REQ_DTMF_CONFIGURATION, a);
}

int AUD_MT_GetVolumeSteps(int a)
{
    return requestAudio(AUD_REQ_GET_VOLUME_STEPS, a);
}

int AUD_MT_SetSideTone(int a)
{
    return requestAudio(AUD_REQ_SET_SIDE_TONE, a);
}

int AUD_MT_SetLocalIPPorts(int a, int b)
{
    return requestAudio(AUD_REQ_SET_LOCAL_IP_PORTS, a, b);
}

int AUD_MT_GetMediaCapabilities(int a, int b)
{
    return requestAudio(AUD_REQ_GET_MEDIA_CAPABILITIES, a, b);
}

int AUD_MT_SetCallback(int a, int b)
{
    return requestAudio(AUD_REQ_SET_CALLBACK, a, b);
}

int AUD_MT_StartTone(int a, int b)
{
    return requestAudio(AUD_REQ_START_TONE, a, b);
}

int AUD_MT_DtmfOn(int a, int b)
{
    return requestAudio(AUD_REQ_DTMF_ON, a, b);
}

int AUD_MT_PlayPcm(int a, int b, int c)
{
    return requestAudio(AUD_REQ_PLAY_PCMFILE, a, b, c);
}

int AUD_MT_DtmfBurst(int a, int b, int c)
{
    return requestAudio(AUD_REQ_DTMF_BURST, a, b, c);
}

int AUD_MT_ChannelMixOn(int a, int b, int c)
{
    return requestAudio(AUD_REQ_CHANNEL_MIX_ON, a, b, c);
}

int AUD_MT_ChannelMixOff(int a, int b, int c)
{
    return requestAudio(AUD_REQ_CHANNEL_MIX_OFF, a, b, c);
}
