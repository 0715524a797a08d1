// The audio path, the volumes, rings, tones and the status LED, all of which the audio process owns.
//
// Nothing here waits for that process. Functions that only send a request return 0, whatever became of it.
#pragma once

#include "lib5183/api.h"

/// Where a call is heard.
typedef enum AudioPath {
    AUD_PATH_HANDSET = 0,
    AUD_PATH_HEADSET = 1,
    AUD_PATH_SPEAKER = 2,
    AUD_PATH_DOCK_RING = 5,  ///< stored, but asks nothing of the audio process
    AUD_PATH_DOCK_SPEAKER = 6,
} AudioPath;

/// The six volumes.
typedef enum AudioVolumeKind {
    AUD_VOLUME_HANDSET = 11,
    AUD_VOLUME_HEADSET = 12,
    AUD_VOLUME_RINGER = 13,
    AUD_VOLUME_SPEAKER = 14,
    AUD_VOLUME_DOCK_RING = 15,
    AUD_VOLUME_DOCK_SPEAKER = 16,
} AudioVolumeKind;

/// What this process last asked of the ringer.
typedef enum RingState { RING_STATE_IDLE = 0, RING_STATE_RINGING = 1, RING_STATE_PLAYING = 2 } RingState;

/// The usual length of a key tone.
enum { AUD_KEY_TONE_MS = 150 };

LIB5183_BEGIN_DECLS

/// Stores an AudioPath for all processes to see, and switches to it.
int AUD_setAudioPath(int path);
/// The stored AudioPath, or -1.
int AUD_getAudioPath(void);
/// Stores and applies the volume of an AudioVolumeKind: 0. Any other kind is handed back and changes nothing.
int AUD_setVolume(int kind, int volume);
/// The stored volume of an AudioVolumeKind, or -1.
int AUD_getVolume(int kind);
/// Stores the six configured volumes, without applying them.
void AUD_setInitValues(void);

/// Rings for a call, and flashes the LED. The file name is cut to 38 characters.
int AUD_Ring_Start(int index, const char* name);
/// Plays a ring file once.
int AUD_Ring_Play(const char* name);
/// Each ends a ring, played or ringing, and puts the LED out.
int AUD_Ring_Stop(void);
int AUD_MT_StopRinger(void);
/// Starts the ringer as it is set up.
int AUD_MT_StartRinger(void);
/// Stops the ringer, leaving the ring state and the LED alone.
int AUD_StopRing(void);
/// Each sends the ring request that it is named after.
int AUD_Ring_PlayTemp(void);
int AUD_Ring_PlaySaved(void);
int AUD_Ring_Select(void);

/// This process's RingState.
int LD_getRingState(void);
/// A number that the library keeps for its caller. The setter returns it.
int LD_getRingType(void);
int LD_setRingType(int type);

/// Plays a sound file. The path is cut to 38 characters.
int AUD_Play_Tone_File(const char* path, int volume);
/// Each plays its own sound file at full volume.
int AUD_FullBattery_Start(void);
int AUD_LowBattery_Start(void);
int AUD_MsgToneStart(void);
int AUD_Alert_Tone_Start(void);
/// Sounds the tone of a logical key for so many milliseconds.
int AUD_KeyPadTone_Start(int tone, int duration);
/// Sounds a DTMF digit.
int AUD_DTMFTone_Start(int tone);
/// Sounds the call-waiting tone.
int AUD_Play_CallWaiting_Tone(void);
/// Sounds the call-back alert.
int AUD_CallBackAlertStart(const char* text);
/// Each ends its tone.
int AUD_KeyPadTone_Stop(void);
int AUD_LowBattery_Stop(void);
int AUD_MsgToneStop(void);
int AUD_CallBackAlertStop(void);

/// Mutes or opens the microphone.
int AUD_MT_Mute(int on);
/// Asks for a battery reading, which arrives as a message on the GUI queue.
int AUD_MT_GetBatteryLevel(void);
/// Sets the status LED: who asks (0 the ringer, 2 the charger) and three words of colour and pattern.
int LED_Set_Status_Color(int source, int a, int b, int c);

LIB5183_END_DECLS
