#include "gui/keys/key_filter.h"

#include "gui/app_hooks.h"
#include "gui/keys/key_handler.h"
#include "gui/keys/long_press.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/config.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr int kRingerOffSeconds = 2;

void silenceRinger()
{
    AUD_MT_StopRinger();
    GUI_pushPrompt(PromptKind::Urgent, kNoticePromptId, PROMPT_MASK_EXACT, kRingerOffSeconds, 0,
                   LOC_phrase(Phrase::RingerOff));
}

bool isHandheldVolumeKey(Key key)
{
    return isVolumeKey(key) && !GUI_flags().docked;
}

/// Whether a ringing call keeps a key from the browser.
bool isHeldByRinging(Key key)
{
    if (SET_globalModeSnapshot().anyKeyAnswer == 0)
        return isHandheldVolumeKey(key);
    return BAS_isIdleViewShown() && key != Key::OnHook && !isSoftKey(key);
}

/// Returns whether the key goes on to the browser.
bool filterWhileRinging(bool down, Key key)
{
    if (down && (key == Key::OnHook || isHandheldVolumeKey(key)))
        silenceRinger();
    if (!isHeldByRinging(key))
        return true;
    if (down && SET_globalModeSnapshot().anyKeyAnswer != 0)
        SK_handleEvent("ANYKEY", nullptr);
    return false;
}

void toggleSpeaker()
{
    if (UISettings settings{}; getUISettings(&settings) && settings.disableSpeaker != 0)
        return;
    if (AUD_getAudioPath() == AUD_PATH_HANDSET) {
        APP_selectSpeakerPath();
        GUI_setDefaultAudioPath(AUD_PATH_SPEAKER);
    } else {
        APP_selectHandsetPath();
        if (!GUI_flags().docked && !GUI_flags().headset)
            GUI_setDefaultAudioPath(AUD_PATH_HANDSET);
    }
    BAS_showStatusBar();
}

/// Returns whether the key goes on to the browser.
bool filterWhileLocked(int kind, Key key)
{
    if (GUI_flags().keyUnlockShown && isSoftKey(key))
        return true;
    if (kind != GUI_MSG_KEY_DOWN)
        return kind != GUI_MSG_KEY_REPEAT;
    if (getBasicView() != 0 || !APP_isPhoneIdle() || QXX_isInForeground())
        return true;
    GUI_postHref(GUI_currentApp(), "card=keyunlock");
    GUI_flags().keyUnlockShown = true;
    return false;
}

bool isRinging()
{
    return getCurrentCallState() == CALL_STATE_RINGING;
}

/// Whether a ringing call does more with a key down than let it through, as an unlocked keypad does.
bool isTakenByRinging(Key key)
{
    return key == Key::OnHook || isHandheldVolumeKey(key) || isHeldByRinging(key);
}

/// The call state and the lock live in shared blocks, each read of which attaches one anew, so they are read only
/// where they can change the key's fate. A ringing call acts only on a key's down or up, and only on a few keys; any
/// other key it lets through, as a locked keypad does while the telephone is not idle. Of the key ups, the lock
/// decides only what the speaker's does.
bool reachesBrowser(int kind, Key key)
{
    const bool known = KEY_isKnownKeyMessage(kind, key);
    if (kind == GUI_MSG_KEY_UP && key != Key::Speaker)
        return !(known && isHeldByRinging(key) && isRinging());
    if (known && key != Key::Speaker && !isTakenByRinging(key))
        return !GUI_isKeypadLocked() || filterWhileLocked(kind, key);
    const bool ringing = known && isRinging();
    if (ringing)
        return filterWhileRinging(kind == GUI_MSG_KEY_DOWN, key);
    const bool locked = GUI_isKeypadLocked();
    if (key == Key::Speaker && SIG3_getRegisterOk() && (!locked || !APP_isPhoneIdle())) {
        if (kind == GUI_MSG_KEY_UP && !ringing)
            toggleSpeaker();
        return false;
    }
    return !locked || filterWhileLocked(kind, key);
}

}  // namespace

void GUI_filterKey(int kind, Key key)
{
    if (kind != GUI_MSG_KEY_REPEAT)
        WIN_clearPendingSoftKeyHref();
    const bool passes = reachesBrowser(kind, key);
    // A key that comes up is no longer held, even when a call that began to ring meanwhile swallows the message.
    if (passes || kind == GUI_MSG_KEY_UP)
        GUI_checkLongPress(kind, key);
    if (passes)
        GUI_handleMessage(kind, keyCode(key));
}
