// What passes between the audio client and the audio process: request codes, frames, answers and the shared block.
//
// A request is one EvqMsg on AUD_REQUEST_PIPE whose type is an AudioRequestCode. Most carry an AudioRequest; the codes
// that carry something else are listed there. An answer is one System V message, of any type, on the queue that the
// request names. Callers need none of this; they use audio.h and audio_media.h.
#pragma once

#include "lib5183/api.h"
#include "lib5183/audio_media.h"

#define AUD_REQUEST_PIPE "/var/tmp/audevque"
/// Takes the requests that AUD_REQUEST_PIPE refuses.
#define AUD_TEST_PIPE "/var/tmp/audtestque"

/// The frame type of a request.
typedef enum AudioRequestCode {
    AUD_REQ_USE_SPEAKER = 1,
    AUD_REQ_USE_HANDSET = 2,
    AUD_REQ_USE_HEADSET = 3,
    AUD_REQ_USE_DOCSPEAKER = 4,
    AUD_REQ_SET_RINGER_VOLUME = 5,
    AUD_REQ_SET_SPEAKER_VOLUME = 6,
    AUD_REQ_SET_HANDSET_VOLUME = 7,
    AUD_REQ_SET_HEADSET_VOLUME = 8,
    AUD_REQ_SET_DOCRING_VOLUME = 9,
    AUD_REQ_SET_DOCSPEAKER_VOLUME = 10,
    AUD_REQ_GET_RINGER_VOLUME_STEPS = 11,
    AUD_REQ_GET_SPEAKER_VOLUME_STEPS = 12,
    AUD_REQ_GET_HANDSET_VOLUME_STEPS = 13,
    AUD_REQ_GET_HEADSET_VOLUME_STEPS = 14,
    AUD_REQ_GET_DOCRING_VOLUME_STEPS = 15,
    AUD_REQ_GET_DOCSPEAKER_VOLUME_STEPS = 16,
    AUD_REQ_RING_START = 17,
    AUD_REQ_RING_STOP = 18,
    AUD_REQ_RING_PLAY_TEMP = 19,
    AUD_REQ_RING_PLAY_SAVED = 20,
    AUD_REQ_SPEAKER_ON = 21,
    AUD_REQ_MUTE = 22,
    AUD_REQ_KEYPADTONE_START = 23,
    AUD_REQ_KEYPADTONE_STOP = 24,
    AUD_REQ_LOWBATTERY_START = 25,
    AUD_REQ_LOWBATTERY_STOP = 26,
    AUD_REQ_DOOREXT_SIGNON = 27,
    AUD_REQ_START = 28,
    AUD_REQ_STOP = 29,
    AUD_REQ_GET_VERSION = 30,
    AUD_REQ_SET_LOCAL_IP_ADDR = 31,
    AUD_REQ_GET_LAST_ERROR = 32,
    AUD_REQ_GET_NUMBER_OF_EGRESS_CHANNELS = 33,
    AUD_REQ_OPEN_EGRESS_CHANNEL = 34,
    AUD_REQ_CLOSE_EGRESS_CHANNEL = 35,
    AUD_REQ_GET_NUMBER_OF_INGRESS_CHANNELS = 36,
    AUD_REQ_OPEN_INGRESS_CHANNEL = 37,
    AUD_REQ_CLOSE_INGRESS_CHANNEL = 38,
    AUD_REQ_GET_NUM_MEDIA_CAPABILITIES = 39,
    AUD_REQ_GET_MEDIA_CAPABILITIES = 40,
    AUD_REQ_USE_LOW_BANDWIDTH_CODEC_ONLY = 41,
    AUD_REQ_GET_JITTER_PEGS = 42,
    AUD_REQ_START_RINGER = 43,
    AUD_REQ_STOP_RINGER = 44,
    AUD_REQ_SET_CALLBACK = 45,
    AUD_REQ_START_TONE = 46,
    AUD_REQ_START_CUSTOM_TONE = 47,
    AUD_REQ_STOP_TONE = 48,
    AUD_REQ_UPDATE_TONE_TABLE = 49,
    AUD_REQ_DTMF_ON = 50,
    AUD_REQ_DTMF_OFF = 51,
    AUD_REQ_GET_VOLUME_STEPS = 52,
    AUD_REQ_SET_VOLUME = 53,
    AUD_REQ_SET_VOLUME_DEFAULT = 54,
    AUD_REQ_SET_SIDE_TONE = 56,
    AUD_REQ_SET_AUDIO_PATH = 57,
    AUD_REQ_CHANNEL_MIX_ON = 58,
    AUD_REQ_CHANNEL_MIX_OFF = 59,
    AUD_REQ_TRACE_DSP = 60,
    AUD_REQ_OPEN_HOOT_EGRESS_CHANNEL = 61,
    AUD_REQ_CLOSE_HOOT_EGRESS_CHANNEL = 62,
    AUD_REQ_OPEN_HOOT_INGRESS_CHANNEL = 63,
    AUD_REQ_CLOSE_HOOT_INGRESS_CHANNEL = 64,
    AUD_REQ_GET_VIDEO_CAPABILITIES = 65,
    AUD_REQ_GET_AUDIO_CAPABILITIES = 66,
    AUD_REQ_GET_VOLUME_DEFAULT = 67,
    AUD_REQ_DTMF_BURST = 68,
    AUD_REQ_SET_RING_PATH = 69,
    AUD_REQ_GET_DSP_VERSION = 70,
    AUD_REQ_DIAGNOSTICS = 71,
    AUD_REQ_RESERVE_CHANNEL = 72,
    AUD_REQ_RELEASE_CHANNEL = 73,
    AUD_REQ_DTMF_CONFIGURATION = 74,
    AUD_REQ_SET_LOCAL_IP_PORTS = 75,
    AUD_REQ_DEEP_SLEEP = 76,
    AUD_REQ_RESTART = 77,
    AUD_REQ_SLEEP = 78,
    AUD_REQ_WAKEUP = 79,
    AUD_REQ_GET_BATTERY_LEVEL = 80,
    AUD_REQ_START_DSP = 81,
    AUD_REQ_STOP_DSP = 82,
    AUD_REQ_SET_STATE = 83,
    AUD_REQ_MSGTONE_START = 85,
    AUD_REQ_MSGTONE_STOP = 86,
    AUD_REQ_CALLBACKALERT_START = 87,
    AUD_REQ_CALLBACKALERT_STOP = 88,
    AUD_REQ_RING_PLAY = 89,
    AUD_REQ_RING_SELECT = 90,
    AUD_REQ_PLAY_TONE_FILE = 91,
    AUD_REQ_GET_STREAM_STATS = 92,
    AUD_REQ_SLEEP_TIMER = 93,
    AUD_REQ_CHECK_HEADSET = 94,
    AUD_REQ_INIT = 95,
    AUD_REQ_CALLWAITING_TONE = 96,
    AUD_REQ_RTP_GET_PORT_NUMBER = 97,
    AUD_REQ_PLAY_PCMFILE = 98,
    AUD_REQ_PRINT_BATTERY_LEVEL = 99,
    AUD_REQ_STATUS_LED = 255,
} AudioRequestCode;

/// One row of audEventTable.
typedef struct AudEventEntry {
    const char* name;
    uint8_t code;  ///< AudioRequestCode; 0 ends the table
} AudEventEntry;

/// The payload of every request but these, which are padded with zeros to their word count:
/// - AUD_REQ_RING_START and AUD_REQ_PLAY_TONE_FILE: a byte (ring index; volume), then a file name.
/// - AUD_REQ_RING_PLAY and AUD_REQ_CALLBACKALERT_START: a text.
/// - AUD_REQ_STATUS_LED: four words.
/// - The four that open a channel: an EgressChannelRequest or an IngressChannelRequest.
/// For texts and channel records the audio process expects a word for every byte.
typedef struct AudioRequest {
    int32_t arguments[3];
    int32_t replyLength;  ///< bytes; 0 when no answer is wanted
    int32_t replyQueue;   ///< System V queue id
    int32_t reserved[15];
} AudioRequest;
static_assert(sizeof(AudioRequest) == 80, "wire layout");

enum { AUD_MEDIA_KEY_SIZE = 16 };

/// The keys of an encrypted media stream.
typedef struct MediaKeys {
    uint16_t keyLength;
    uint16_t saltLength;
    uint8_t key[AUD_MEDIA_KEY_SIZE];
    uint8_t salt[AUD_MEDIA_KEY_SIZE];
    int32_t cipher;
} MediaKeys;

/// Opens a channel from the network to the ear.
typedef struct EgressChannelRequest {
    int32_t channel;
    int32_t stream;
    int32_t mode;
    int32_t codec;
    int32_t packetMs;
    uint32_t portVariable;  ///< where the caller keeps its port; the port itself is in GAudioVar
    uint16_t multicastPort;
    uint16_t reserved;
    uint32_t address;
    int32_t options;
    MediaKeys keys;
} EgressChannelRequest;
static_assert(sizeof(EgressChannelRequest) == 76 && offsetof(EgressChannelRequest, address) == 28 &&
                  offsetof(EgressChannelRequest, keys) == 36,
              "wire layout");

/// Opens a channel from the microphone to the network.
typedef struct IngressChannelRequest {
    int32_t channel;
    int32_t stream;
    int32_t mode;
    uint32_t address;
    uint16_t port;
    uint16_t reserved;
    int32_t codec;
    int32_t packetMs;
    int32_t options;
    int32_t tos;
    int32_t extra;
    MediaKeys keys;
} IngressChannelRequest;
static_assert(sizeof(IngressChannelRequest) == 80 && offsetof(IngressChannelRequest, codec) == 20 &&
                  offsetof(IngressChannelRequest, keys) == 40,
              "wire layout");

/// The start of the shared block GAudioVar; the rest is the audio process's own.
typedef struct GAudioVar {
    int32_t reserved;
    int32_t path;  ///< AudioPath
    int32_t speakerVolume;
    int32_t handsetVolume;
    int32_t ringerVolume;
    int32_t headsetVolume;
    int32_t dockSpeakerVolume;
    int32_t dockRingVolume;
} GAudioVar;
static_assert(offsetof(GAudioVar, path) == 4 && offsetof(GAudioVar, dockRingVolume) == 28, "shared layout");

/// The offset in that block of the word that holds the local media port.
enum { GAUDIOVAR_MEDIA_PORT = 1924, GAUDIOVAR_MEDIA_PORT_SECOND_BUILD = 1900 };

/// The names by which AUD_setValue and AUD_getValue know the fields of GAudioVar.
typedef enum AudioValueId {
    AUD_VALUE_PATH = 10,
    AUD_VALUE_SPEAKER_VOLUME = 17,
    AUD_VALUE_HANDSET_VOLUME = 18,
    AUD_VALUE_RINGER_VOLUME = 19,
    AUD_VALUE_HEADSET_VOLUME = 20,
    AUD_VALUE_DOCK_SPEAKER_VOLUME = 21,
    AUD_VALUE_DOCK_RING_VOLUME = 22,
} AudioValueId;

/// What rcvAudioEventRspQueue fills: room for the longest answer that a request asks for, the stream statistics.
typedef struct AudioReplyWords {
    int32_t words[sizeof(AudioStreamStats) / sizeof(int32_t)];
} AudioReplyWords;

/// What AUD_handleEventWithRsp returns when it could not ask, or heard nothing.
enum { AUD_NO_ANSWER = 255 };

LIB5183_BEGIN_DECLS

/// The requests that have a name.
extern const AudEventEntry audEventTable[];
/// This program's reply queue; -1 until a request wants an answer.
extern int g_AudEventRspQueue;

/// Sends a request by name and, given a buffer and a length, waits up to 2 seconds for the answer (zeros when none
/// comes), after up to 2 seconds for the other processes of the program to have theirs. Returns the low byte of the
/// length received, or of the send's result; 0 for an unknown name.
int AUD_handleEventWithRsp(const char* name, int a, int b, int c, int replyLength, void* reply);
/// Sends a request by name and wants no answer. Always 0.
int AUD_handleEvent(const char* name, int a, int b, int c);
/// Sends one frame to the audio process, or failing that to the test pipe. Negative on failure.
int sendAudioEventMsgQueue(int code, int count, const void* payload);
/// Reads one frame from a pipe whose descriptor the caller put in g_AudEventRspQueue, waiting 100 ms, and copies its
/// words; those that do not fit `out` are dropped, and words of `out` after a shorter frame are left as they were.
/// Returns what fifoTimedRead returns.
int rcvAudioEventRspQueue(AudioReplyWords* out);

/// The generic accessors of GAudioVar, as shared_block.h describes them.
int getGAudioVarPoint(void** address, int* semId);
int releaseGAudioVarPoint(void* address, const int* semId);
int getGAudioVarVal(int type, int offset, void* destination);
int setGAudioVarVal(int type, int offset, const void* source);
int setGAudioVarIntVal(int type, int offset, int value);

/// Stores a field by its AudioValueId: 0 or -1.
int AUD_setValue(int id, int value);
/// A field by its AudioValueId, or -1.
int AUD_getValue(int id);

LIB5183_END_DECLS
