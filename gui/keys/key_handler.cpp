#include "gui/keys/key_handler.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/keys/long_press.h"
#include "gui/keys/raw_keys.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/talk_keys.h"
#include "gui/power/display_power.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/config.h"
#include "lib5183/config_status.h"
#include "lib5183/gui_messages.h"
#include "lib5183/utilities.h"

#include <bit>

namespace {

constexpr std::size_t kHistoryLength = 16;
constexpr int kHistoryPauseSeconds = 5;
constexpr int kDialTimeoutSeconds = 5;

constexpr std::string_view kSettingsLockSequence = "*#*";
constexpr std::string_view kFactoryResetSequence = "##*";
constexpr std::string_view kPreserveSyslogSequence = "#*5*5*#";

struct {
    std::string typed;  ///< the latest keys as printed on them; a blank for one that is not a dialling key
    int lastKeyTime = 0;
} history;

Key logicalKey(std::uint32_t rawKeys, KeyAction action)
{
    const std::uint32_t raw = action == KeyAction::Up ? rawKeys : std::countr_zero(rawKeys) + 1;
    return raw >= 1 && raw <= kRawKeys.size() ? kRawKeys[raw - 1] : Key::Digit0;
}

bool isOneOf(Key key, std::initializer_list<Key> keys)
{
    return std::ranges::find(keys, key) != keys.end();
}

/// On the screens that play a ring, the keys that change it stay silent so as not to sound over it.
bool hasTone(Key key)
{
    if (SET_isRingTonePreview()) {
        return isOneOf(
            key, {Key::Up, Key::Down, Key::Left, Key::Right, Key::SoftKey2, Key::Select, Key::OnHook, Key::OffHook});
    }
    if (SET_isRingVolumePreview() && (key == Key::Up || key == Key::Down))
        return false;
    return !isVolumeKey(key) && key != Key::PushToTalk;
}

/// The call state comes last: it costs an attach of the call block, which the settings often spare.
void playKeyTone(Key key)
{
    if (!kSecondBuild && GUI_flags().chargerMode)
        return;
    const GlobalModeSettings mode = SET_globalModeSnapshot();
    if (mode.silentMode != 0 || mode.vibrateMode != 0 || mode.keypadTone == 0 || !hasTone(key))
        return;
    if (kSecondBuild || getCurrentCallState() != CALL_STATE_OFF_HOOK)
        AUD_KeyPadTone_Start(keyCode(key), AUD_KEY_TONE_MS);
}

void remember(Key key, int now)
{
    if (now - history.lastKeyTime >= kHistoryPauseSeconds)
        history.typed.clear();
    if (history.typed.size() == kHistoryLength)
        history.typed.erase(0, 1);
    history.typed += isDialKey(key) ? "0123456789*#"[keyCode(key)] : ' ';
}

/// The configured special number that the latest keys spell; empty for none.
std::string typedSpecialNumber()
{
    UISettings settings{};
    getUISettings(&settings);
    std::string_view rest = fieldView(settings.specialNumbers);
    for (auto number = takeUntil(rest, ","); !number.empty(); number = takeUntil(rest, ",")) {
        if (std::ranges::all_of(number, isDigit) && history.typed.ends_with(number))
            return std::string(number);
    }
    return {};
}

/// Goes through the GUI queue. The keys typed before may still be waiting there, and once call signalling has left the
/// idle screen they would no longer be held back by the lock, but dialled after the number.
void tellCallSignalling(const std::string& event)
{
    GUI_runOnGuiThread([event] { SK_handleEvent(event.c_str(), nullptr); });
}

/// On a locked keypad: dials a special number, or gives it up at any key but off-hook. Returns whether it did either.
bool handleSpecialNumber(Key key)
{
    if (key != Key::OffHook && GUI_flags().dialTimeout.exchange(0) > 0) {
        tellCallSignalling("TIMEOUT");
        return true;
    }
    const std::string number = typedSpecialNumber();
    for (const char digit : number)
        tellCallSignalling(std::string("DIGIT") + digit);
    if (!number.empty())
        GUI_flags().dialTimeout = kDialTimeoutSeconds;
    return !number.empty();
}

void togglePreserveSyslog()
{
    StatusInfo status{};
    if (!getStatusInfo(&status))
        return;
    const bool preserve = status.preserveSyslog == 0;
    setPreserveSyslogStatus(preserve ? 1 : 0);
    GUI_runOnGuiThread([preserve] {
        GUI_showNotice(LOC_phrase(Phrase::PreserveSyslog) + ":" +
                       LOC_phrase(preserve ? Phrase::Enabled : Phrase::Disabled));
    });
}

/// Acts on a hidden sequence that the latest key completed. Returns whether that key is used up.
bool handleHiddenSequence()
{
    if (history.typed.ends_with(kFactoryResetSequence) && SET_isPhoneSetScreen()) {
        GUI_postHref(GUI_currentApp(), "event=LDK_FACTRESET");
        return true;
    }
    if (history.typed.ends_with(kSettingsLockSequence))
        GUI_postHref(GUI_currentApp(), "event=LDK_UNLOCK");
    else if (history.typed.ends_with(kPreserveSyslogSequence) && BAS_isIdleViewShown())
        togglePreserveSyslog();
    return false;
}

/// The keys that work without looking also act; any other only lights the display.
void wakeWith(Key key, KeyAction action, bool locked)
{
    const bool worksBlind = isDialKey(key) || isOneOf(key, {Key::OnHook, Key::OffHook, Key::Mute, Key::HeadsetHook,
                                                            Key::Speaker, Key::PushToTalk});
    if (action == KeyAction::Down && (worksBlind || locked))
        GUI_sendMessage(GUI_MSG_KEY_DOWN, keyCode(key));
    GUI_setDisplayPower(DisplayPower::On);
    GUI_flags().lockedAtWake = locked;
}

void post(int kind, Key key, const char* actionName)
{
    if (GUI_flags().maskedEntry)  // the line would tell what is typed
        nprintf("KEY %s \n", actionName);
    else
        nprintf("KEY %d %s \n", keyCode(key), actionName);
    GUI_sendMessage(kind, keyCode(key));
}

void postAction(Key key, KeyAction action)
{
    switch (action) {
    case KeyAction::Up: post(GUI_MSG_KEY_UP, key, "UP"); break;
    case KeyAction::Down: post(GUI_MSG_KEY_DOWN, key, "DOWN"); break;
    case KeyAction::Repeat:
        if (!WIN_isTalkKeyActive())
            post(GUI_MSG_KEY_REPEAT, key, "REPEAT");
        break;
    default: nprintf("unknown KEY action\n"); break;
    }
}

/// The keypad lock, where it can change what an action does. A release or a repeat needs it only to restart the
/// auto-lock count, which its press restarted already, or to wake the display; the lock lives in a shared block, which
/// each read attaches anew.
bool isLockedFor(KeyAction action)
{
    const bool matters = action == KeyAction::Down || GUI_flags().autoLockSeconds != 0 || GUI_isDisplayOff();
    return matters && GUI_isKeypadLocked();
}

void handleKey(Key key, KeyAction action, bool locked)
{
    const bool down = action == KeyAction::Down;
    const int now = lib_getSystemClock(nullptr);
    if (down)
        remember(key, now);
    history.lastKeyTime = now;
    if (down && locked && APP_isPhoneIdle() && handleSpecialNumber(key))
        return;
    const bool usedUp = down && handleHiddenSequence();
    GUI_setLastActivityTime(now);
    if (GUI_isDisplayOff())
        wakeWith(key, action, locked);
    else if (!usedUp)
        postAction(key, action);
}

}  // namespace

int KEY_handleKeyAction(std::uint32_t rawKeys, KeyAction action)
{
    const Key key = logicalKey(rawKeys, action);
    const bool locked = isLockedFor(action);
    if (!locked && action == KeyAction::Down)
        playKeyTone(key);
    if (!locked)
        GUI_flags().autoLockSeconds = 0;
    if (!GUI_flags().keyHighlightShown)
        handleKey(key, action, locked);
    else if (action == KeyAction::Up)  // ignored like the rest, but the key must not go on to become a long press
        GUI_runOnGuiThread([key] { GUI_checkLongPress(GUI_MSG_KEY_UP, key); });
    return 0;
}

bool KEY_isKnownKeyMessage(int kind, Key key)
{
    return (kind == GUI_MSG_KEY_DOWN || kind == GUI_MSG_KEY_UP) && std::ranges::find(kRawKeys, key) != kRawKeys.end();
}
