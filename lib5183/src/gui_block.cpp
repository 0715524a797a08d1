#include "lib5183/gui_block.h"

#include "lib5183/audio.h"
#include "lib5183/config_status.h"
#include "lib5183/gui_messages.h"
#include "lib5183/src/blocks.h"
#include "lib5183/utilities.h"

namespace {

int readByte(int offset, int fallback)
{
    uint8_t value = 0;
    return getGGuiVarVal(FIELD_BYTE, offset, &value) == 0 ? value : fallback;
}

int writeByte(int offset, int value)
{
    return writeBlockNumber(kGuiBlock, FIELD_BYTE, offset, value);
}

/// The volume that governs an audio path; -1 for none.
int volumeKindOf(int path)
{
    switch (path) {
    case AUD_PATH_HANDSET: return AUD_VOLUME_HANDSET;
    case AUD_PATH_HEADSET: return AUD_VOLUME_HEADSET;
    case AUD_PATH_SPEAKER: return AUD_VOLUME_SPEAKER;
    case AUD_PATH_DOCK_SPEAKER: return AUD_VOLUME_DOCK_SPEAKER;
    default: return -1;
    }
}

}  // namespace

int GUI_getLanguage(void)
{
    return readByte(offsetof(GGuiVar, language), GUI_LANGUAGE_LATIN1);
}

int GUI_setLanguage(int language)
{
    return writeByte(offsetof(GGuiVar, language), language);
}

int GUI_getMuteStatus(void)
{
    return readByte(offsetof(GGuiVar, mute), -1);
}

int GUI_setMuteStatus(int muted)
{
    return writeByte(offsetof(GGuiVar, mute), muted);
}

int GUI_getKeypadLockStatus(void)
{
    return readByte(offsetof(GGuiVar, keypadLock), -1);
}

int GUI_setKeypadLock(int locked)
{
    return writeByte(offsetof(GGuiVar, keypadLock), locked);
}

int GUI_getDefaultAudioPath(void)
{
    return readByte(offsetof(GGuiVar, defaultAudioPath), -1);
}

int GUI_setDefaultAudioPath(int path)
{
    return writeByte(offsetof(GGuiVar, defaultAudioPath), path);
}

int GUI_getSigStrength(void)
{
    const int level = readByte(offsetof(GGuiVar, signalStrength), -1);
    if (level < 0)
        return 0;
    nprintf("GetSig: %d\n", level);
    return level;
}

int GUI_setSigStrength(int level)
{
    const auto byte = static_cast<uint8_t>(level);
    nprintf("SetSig: %d\n", byte);
    setSignalStrengthStatus(byte);
    const int result = writeByte(offsetof(GGuiVar, signalStrength), byte);
    if (result == 0)
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_STATUS_BAR, nullptr);
    return result;
}

int GUI_AdjustVolume(int percent)
{
    const int kind = volumeKindOf(AUD_getAudioPath());
    const int64_t volume = AUD_getVolume(kind);
    return volume < 0 ? -1 : AUD_setVolume(kind, static_cast<int>(percent * volume / 100));
}
