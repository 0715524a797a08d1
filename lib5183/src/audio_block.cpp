// The audio path and the volumes, which GAudioVar holds for all processes to see.
#include "base/build_variant.h"
#include "lib5183/audio.h"
#include "lib5183/config.h"
#include "lib5183/src/audio_request.h"
#include "lib5183/src/held_block.h"
#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <syslog.h>

namespace {

constexpr BlockId kAudioBlock = {GAUDIOVAR_KEY, kSecondBuild ? GAUDIOVAR_SIZE_SECOND_BUILD : GAUDIOVAR_SIZE,
                                 GAUDIOVAR_KEY};

struct Volume {
    int kind;
    int value;
    int offset;
    AudioRequestCode request;
    std::uint16_t GlobalModeSettings::*setting;
};

constexpr Volume kVolumes[] = {
    {AUD_VOLUME_DOCK_SPEAKER, AUD_VALUE_DOCK_SPEAKER_VOLUME, offsetof(GAudioVar, dockSpeakerVolume),
     AUD_REQ_SET_DOCSPEAKER_VOLUME, &GlobalModeSettings::dockSpeakerVolume},
    {AUD_VOLUME_DOCK_RING, AUD_VALUE_DOCK_RING_VOLUME, offsetof(GAudioVar, dockRingVolume), AUD_REQ_SET_DOCRING_VOLUME,
     &GlobalModeSettings::dockRingVolume},
    {AUD_VOLUME_SPEAKER, AUD_VALUE_SPEAKER_VOLUME, offsetof(GAudioVar, speakerVolume), AUD_REQ_SET_SPEAKER_VOLUME,
     &GlobalModeSettings::speakerVolume},
    {AUD_VOLUME_RINGER, AUD_VALUE_RINGER_VOLUME, offsetof(GAudioVar, ringerVolume), AUD_REQ_SET_RINGER_VOLUME,
     &GlobalModeSettings::ringVolume},
    {AUD_VOLUME_HANDSET, AUD_VALUE_HANDSET_VOLUME, offsetof(GAudioVar, handsetVolume), AUD_REQ_SET_HANDSET_VOLUME,
     &GlobalModeSettings::handsetVolume},
    {AUD_VOLUME_HEADSET, AUD_VALUE_HEADSET_VOLUME, offsetof(GAudioVar, headsetVolume), AUD_REQ_SET_HEADSET_VOLUME,
     &GlobalModeSettings::headsetVolume},
};

const Volume* findVolume(int Volume::*column, int wanted)
{
    const Volume* found = std::ranges::find(kVolumes, wanted, column);
    return found != std::end(kVolumes) ? found : nullptr;
}

/// -1 for an unknown id.
int offsetOfValue(int id)
{
    if (id == AUD_VALUE_PATH)
        return offsetof(GAudioVar, path);
    const Volume* volume = findVolume(&Volume::value, id);
    return volume ? volume->offset : -1;
}

}  // namespace

int getGAudioVarPoint(void** address, int* semId)
{
    plat_log(LOG_ERR, "*** getGAudioVarPoint(semid=%d)\n", *semId);
    return takeBlock(kAudioBlock, address, semId);
}

int releaseGAudioVarPoint(void* address, const int* semId)
{
    plat_log(LOG_ERR, "*** releaseGAudioVarPoint(semid=%d)\n", *semId);
    return releaseBlock(address, semId);
}

int getGAudioVarVal(int type, int offset, void* destination)
{
    return readBlockField(kAudioBlock, type, offset, destination);
}

int setGAudioVarVal(int type, int offset, const void* source)
{
    return writeBlockField(kAudioBlock, type, offset, source);
}

int setGAudioVarIntVal(int type, int offset, int value)
{
    plat_log(LOG_ERR, "*** setGAudioVarIntVal(type=%d, offset=%d)\n", type, offset);
    return writeBlockNumber(kAudioBlock, type, offset, value);
}

int AUD_setValue(int id, int value)
{
    const int offset = offsetOfValue(id);
    const int result = offset < 0 ? -1 : setGAudioVarVal(FIELD_INT, offset, &value);
    if (result != 0)
        plat_log(LOG_INFO, ">> in setValue, rc=%d, errno=%d\n", result, errno);
    return result;
}

int AUD_getValue(int id)
{
    const int offset = offsetOfValue(id);
    int value = -1;
    const int result = offset < 0 ? -1 : getGAudioVarVal(FIELD_INT, offset, &value);
    if (result == 0)
        return value;
    plat_log(LOG_INFO, ">> in getValue, rc=%d, errno=%d, value=%d\n", result, errno, value);
    return -1;
}

int AUD_setAudioPath(int path)
{
    AUD_setValue(AUD_VALUE_PATH, path);
    switch (path) {
    case AUD_PATH_HANDSET: return requestAudio(AUD_REQ_USE_HANDSET);
    case AUD_PATH_HEADSET: return requestAudio(AUD_REQ_USE_HEADSET);
    case AUD_PATH_SPEAKER: return requestAudio(AUD_REQ_USE_SPEAKER);
    case AUD_PATH_DOCK_SPEAKER: return requestAudio(AUD_REQ_USE_DOCSPEAKER);
    default: return 0;
    }
}

int AUD_getAudioPath()
{
    return AUD_getValue(AUD_VALUE_PATH);
}

int AUD_setVolume(int kind, int volume)
{
    const Volume* row = findVolume(&Volume::kind, kind);
    if (!row)
        return kind;
    AUD_setValue(row->value, volume);
    return requestAudio(row->request, volume);
}

int AUD_getVolume(int kind)
{
    const Volume* row = findVolume(&Volume::kind, kind);
    return row ? AUD_getValue(row->value) : -1;
}

void AUD_setInitValues()
{
    GlobalModeSettings settings;
    if (!getGlobalModeSettings(&settings))
        return;
    for (const Volume& row : kVolumes)
        AUD_setValue(row.value, settings.*row.setting);
}
