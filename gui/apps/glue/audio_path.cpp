#include "gui/apps/glue/audio_path.h"

#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/gui_block.h"

namespace {

std::atomic<int> rememberedPath = AUD_PATH_HANDSET;

/// An accessory keeps the audio; the user's wish is then only remembered.
void selectPath(AudioPath path)
{
    if (!GUI_flags().headset && !GUI_flags().docked) {
        AUD_setAudioPath(path);
        return;
    }
    if (GUI_flags().headset)
        APP_routeAudioToHeadset();
    else
        APP_routeAudioToDock();
    rememberedPath = path;
}

void fallBackToHandset()
{
    AUD_setAudioPath(AUD_PATH_HANDSET);
    GUI_setDefaultAudioPath(AUD_PATH_HANDSET);
}

}  // namespace

void APP_routeAudioToHeadset()
{
    const int path = AUD_getAudioPath();
    if (!GUI_flags().docked && path != AUD_PATH_HEADSET && path != AUD_PATH_DOCK_SPEAKER)
        rememberedPath = path;
    AUD_setAudioPath(AUD_PATH_HEADSET);
}

void APP_routeAudioToDock()
{
    if (GUI_flags().headset)
        return;
    rememberedPath = AUD_getAudioPath();
    AUD_setAudioPath(AUD_PATH_DOCK_SPEAKER);
}

void APP_selectSpeakerPath()
{
    selectPath(AUD_PATH_SPEAKER);
}

void APP_selectHandsetPath()
{
    selectPath(AUD_PATH_HANDSET);
}

void APP_onHeadsetRemoved()
{
    if (GUI_flags().docked)
        AUD_setAudioPath(AUD_PATH_DOCK_SPEAKER);
    else
        fallBackToHandset();
}

void APP_onDockRemoved()
{
    if (!GUI_flags().headset)
        fallBackToHandset();
}

void APP_restoreAudioPath()
{
    AUD_setAudioPath(rememberedPath);
}

bool APP_isSpeakerOrDockActive()
{
    const int path = AUD_getAudioPath();
    return path == AUD_PATH_SPEAKER || path == AUD_PATH_DOCK_SPEAKER;
}

bool APP_useAltAudioIcon()
{
    return false;
}

bool APP_notAltAudioIcon()
{
    return !APP_useAltAudioIcon();
}
