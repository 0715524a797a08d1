// The screens with a slider: the six volumes and the brightness. Both take effect while they are being set.
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/volumes.h"
#include "gui/locale/phrase_text.h"
#include "gui/runtime/keys.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"

namespace {

constexpr int kBrightnessStep = 3;

struct Levels {
    std::atomic<int> volumePath;          ///< The keypad thread reads it too.
    std::optional<int> brightnessBefore;  ///< What Cancel goes back to.
} levels;

bool isRinger(int path)
{
    return path == AUD_VOLUME_RINGER || path == AUD_VOLUME_DOCK_RING;
}

void playDefaultRing(int path)
{
    if (path == AUD_VOLUME_DOCK_RING)
        AUD_setAudioPath(AUD_PATH_DOCK_RING);
    SET_playRing(fieldView(SET_cache().mode.ringNames[0]));
}

void previewRinger(int path)
{
    // Outside the dock there is no docking ringer to hear.
    if (path == AUD_VOLUME_RINGER || GUI_flags().docked)
        playDefaultRing(path);
    else if (SET_cache().mode.keypadTone != KEYPAD_TONE_OFF)
        AUD_KeyPadTone_Start(keyCode(Key::VolumeUp), AUD_KEY_TONE_MS);
}

}  // namespace

bool SET_isRingVolumePreview()
{
    return SET_isShowing(Screen::Volume) && isRinger(levels.volumePath);
}

void SET_showVolumes()
{
    SET_reloadModeSettings();
    SET_present(Screen::Volumes, "card=VOLUME_MENU");
}

void SET_showVolume()
{
    const int path = levels.volumePath;
    const int volume = SET_cachedVolume(path);
    Href card("card=SETTINGS_RINGVOL");
    card.add("ringvol", volume).add("max", SET_maxVolume(path)).add("level", SET_volumeLevelText(path, volume));
    SET_present(Screen::Volume, card.add("name", SET_volumeTitle(path)).add("back", SET_audioPathName(path)));
}

void SET_openVolume(Request request)
{
    if (const std::optional<int> path = SET_findVolumePath(KVL_text(request, "src"))) {
        levels.volumePath = *path;
        SET_showVolume();
    }
}

void SET_stepVolume(int direction)
{
    if (!SET_isShowing(Screen::Volume))
        return;
    const int path = levels.volumePath;
    if (kSecondBuild && isRinger(path))
        playDefaultRing(path);
    SET_setPathVolume(path, std::clamp(SET_cachedVolume(path) + direction, 0, SET_maxVolume(path)));
    if (!kSecondBuild && isRinger(path))
        previewRinger(path);
    SET_showVolume();
}

void SET_leaveVolume(bool save)
{
    const int path = levels.volumePath;
    if (save) {
        AUD_setVolume(path, SET_cachedVolume(path));
        SET_saveModeSettings();
        if (path == AUD_VOLUME_DOCK_RING)
            BAS_showStatusBar();
    }
    SET_returnTo(SET_showVolumes);
}

void SET_showBrightness()
{
    if (!levels.brightnessBefore)
        levels.brightnessBefore = SET_getBrightness();
    SET_setBrightness(SET_getBrightness());
    const int brightness = SET_getBrightness();
    Href card("card=SETTINGS_BRIGHTNESS");
    card.add("bright", brightness).add("max", CFG_MAX_BRIGHTNESS);
    SET_present(Screen::Brightness, card.add("level", LOC_phrase(Phrase::Level, brightness / kBrightnessStep + 1)));
}

void SET_stepBrightness(int direction)
{
    if (!SET_isShowing(Screen::Brightness))
        return;
    SET_setBrightness(SET_getBrightness() + direction * kBrightnessStep);
    SET_showBrightness();
}

void SET_leaveBrightness(bool save)
{
    if (save) {
        levels.brightnessBefore.reset();
        SET_saveModeSettings();
    }
    SET_endBrightnessPreview();
    SET_returnTo(SET_showDisplay);
}

void SET_endBrightnessPreview()
{
    if (const std::optional<int> before = std::exchange(levels.brightnessBefore, std::nullopt))
        SET_setBrightness(*before);
}
