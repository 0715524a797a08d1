#include "gui/apps/volume/volume_app.h"

#include "base/text.h"
#include "gui/apps/glue/streams.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/volumes.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/dispatch.h"
#include "gui/power/vibrator.h"
#include "gui/runtime/keys.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"

#include <vector>

namespace {

/// How a call announces itself, from the quietest way up.
enum class Alert { Silent, Vibrate, Ring };

struct {
    AppRef app;
    bool active = false;
    int path = AUD_VOLUME_HANDSET;
    int volume = 0;
    bool suspended = false;           ///< another application took the screen
    std::vector<std::string> replay;  ///< the dialling keys that closed the pop-up, as events for the idle screen
} popup;

int volumeOfAudioPath(int audioPath)
{
    switch (audioPath) {
    case AUD_PATH_HEADSET: return AUD_VOLUME_HEADSET;
    case AUD_PATH_SPEAKER: return AUD_VOLUME_SPEAKER;
    case AUD_PATH_DOCK_SPEAKER: return AUD_VOLUME_DOCK_SPEAKER;
    default: return AUD_VOLUME_HANDSET;
    }
}

int volumeInUse()
{
    const int heard = volumeOfAudioPath(AUD_getAudioPath());
    if (STRM_isAnyOpen()) {
        if (GUI_flags().headset)
            return AUD_VOLUME_HEADSET;
        return heard == AUD_VOLUME_HEADSET ? AUD_VOLUME_HANDSET : heard;
    }
    if (APP_isPhoneIdle() || getCurrentCallState() == CALL_STATE_RINGING)
        return GUI_flags().docked ? AUD_VOLUME_DOCK_RING : AUD_VOLUME_RINGER;
    return heard;
}

void choosePath()
{
    popup.path = volumeInUse();
    popup.volume = std::clamp(AUD_getVolume(popup.path), 0, SET_maxVolume(popup.path));
}

void step(int by)
{
    popup.volume = std::clamp(popup.volume + by, 0, SET_maxVolume(popup.path));
    SET_setPathVolume(popup.path, popup.volume);
}

/// Only the telephone's own ringer gives way to vibrate and silent.
Alert currentAlert()
{
    const GlobalModeSettings& mode = SET_cache().mode;
    if (popup.path != AUD_VOLUME_RINGER || (!mode.vibrateMode && !mode.silentMode))
        return Alert::Ring;
    return mode.vibrateMode ? Alert::Vibrate : Alert::Silent;
}

void setAlert(Alert alert)
{
    SET_changeCache([alert](SettingsCache& cache) {
        cache.mode.vibrateMode = alert == Alert::Vibrate;
        cache.mode.silentMode = alert == Alert::Silent;
    });
    BAS_showStatusBar();
    if (alert == Alert::Vibrate)
        GUI_pulseVibrator();
}

/// In a call the user hears the new volume anyway; for a ringer a tone stands in.
void soundSample(Key key)
{
    if (popup.path == AUD_VOLUME_RINGER || popup.path == AUD_VOLUME_DOCK_RING)
        AUD_KeyPadTone_Start(static_cast<int>(key), AUD_KEY_TONE_MS);
}

/// The status line shows whether the dock rings at all.
void refreshDockIconAt(int volume)
{
    if (popup.path == AUD_VOLUME_DOCK_RING && popup.volume == volume)
        BAS_showStatusBar();
}

void onVolumeUp()
{
    if (const Alert alert = currentAlert(); alert != Alert::Ring) {
        setAlert(alert == Alert::Silent ? Alert::Vibrate : Alert::Ring);
    } else {
        step(1);
        refreshDockIconAt(1);
    }
    soundSample(Key::VolumeUp);
    VOL_showVolumeCard();
}

void onVolumeDown()
{
    const Alert alert = currentAlert();
    if (popup.volume == 0 && popup.path == AUD_VOLUME_RINGER && alert != Alert::Silent)
        setAlert(alert == Alert::Ring ? Alert::Vibrate : Alert::Silent);
    step(-1);
    soundSample(Key::VolumeDown);
    refreshDockIconAt(0);
    VOL_showVolumeCard();
}

void onResume()
{
    popup.active = true;
    popup.suspended = false;
    choosePath();
    VOL_showVolumeCard();
}

void onInit()
{
    popup.app = GUI_findApp("volume");
    onResume();
    if (getCurrentCallState() != CALL_STATE_RINGING)
        soundSample(Key::VolumeUp);
}

void onClose()
{
    popup.active = false;
    GUI_postHref(popup.app, "card=volkeys");
    GUI_postHref(popup.app, "event=APP_RELEASE");
}

/// The volume keys go back to the screen under the pop-up before the application that takes over draws its own.
void onSuspend()
{
    popup.suspended = true;
    onClose();
}

void onAccept()
{
    SET_saveModeSettings();
    onClose();
}

void onExit()
{
    popup.active = false;
    popup.app = {};
    // After a suspend the screen is another application's by now, and a key-binding card would clear its soft keys.
    if (!std::exchange(popup.suspended, false))
        GUI_postHref({}, "href=volume&amp;card=volkeys");
    for (const std::string& event : std::exchange(popup.replay, {}))
        GUI_postHref(BAS_idleApp(), Href().add("event", event));
    SET_saveModeSettings();
}

/// The idle screen's event for a dialling key; empty for any other event.
std::string diallingEvent(std::string_view event)
{
    const std::string key(event.starts_with("KEY_") ? textAfter(event, std::strlen("KEY_")) : "");
    if (key.size() == 1 && isDigit(key[0]))
        return "DIGIT" + key;
    return key == "STAR" || key == "POUND" ? key : "";
}

void closeToDial(const std::string& event)
{
    SET_saveModeSettings();
    GUI_postHref(popup.app, "event=APP_RELEASE");
    popup.replay.push_back(event);
}

using Event = EventHandlerEntry<void (*)()>;

constexpr Event kLifeCycle[] = {
    {"APP_INIT", onInit},
    {"APP_RESUME", onResume},
    {"APP_SUSPEND", onSuspend},
    {"APP_EXIT", onExit},
};

constexpr Event kKeys[] = {
    {"KEY_VOL_UP", onVolumeUp},
    {"KEY_VOL_DOWN", onVolumeDown},
    {"KEY_ACCEPT", onAccept},
    {"CANCEL", onClose},
};

}  // namespace

void VOL_registerApp()
{
    GUI_registerDispatcher(VOL_dispatch);
}

bool VOL_dispatch(KeyValueList* request)
{
    const std::string_view event = textView(GUI_eventFor(request, "volume"));
    auto handler = GUI_findEventHandler(kLifeCycle, event);
    if (!handler && popup.active)
        handler = GUI_findEventHandler(kKeys, event);
    if (handler)
        handler();
    else if (const std::string dialled = diallingEvent(event); popup.active && !dialled.empty())
        closeToDial(dialled);
    return handler != nullptr;
}

void VOL_selectPath()
{
    choosePath();
    if (!STRM_isAnyOpen())
        VOL_showVolumeCard();
}

void VOL_showVolumeCard()
{
    Href card("card=volume");
    card.add("back", SET_audioPathName(popup.path)).add("vol", SET_volumeTitle(popup.path)).add("volume", popup.volume);
    if (const Alert alert = currentAlert(); alert == Alert::Ring)
        card.add("max", SET_maxVolume(popup.path)).add("level", SET_volumeLevelText(popup.path, popup.volume));
    else
        card.add("max", 0).add("level", LOC_phrase(alert == Alert::Vibrate ? Phrase::VibrateOnly : Phrase::Silent));
    GUI_postHref(popup.app, card);
}

void VOL_stepVolume(bool up)
{
    VOL_selectPath();
    step(up ? 1 : -1);
}
