// The browser's input: each message goes to the hooks, then to the windows, and a key that is left over becomes an
// event.
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/browser.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/navigation.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/markup/windows/window.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "lib5183/gui_messages.h"

namespace {

struct BindableKey {
    std::string_view name;
    std::optional<Key> key;
};

/// In the order of the key-binding slots.
constexpr std::array<BindableKey, kKeyBindingCount> kBindableKeys{{
    {"0", Key::Digit0},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"7", Key::Digit7},
    {"8", Key::Digit8},
    {"9", Key::Digit9},
    {"POUND", Key::Pound},
    {"STAR", Key::Star},
    {"OFFHOOK", Key::OffHook},
    {"ONHOOK", Key::OnHook},
    {"HEADSET", Key::Headset},
    {"SPEAKER", Key::Speaker},
    {"MUTE", Key::Mute},
    {"VOL_UP", Key::VolumeUp},
    {"VOL_DOWN", Key::VolumeDown},
    {"UP", Key::Up},
    {"DOWN", Key::Down},
    {"EXECUTE", Key::Select},
    {"HEADHOOK", Key::HeadsetHook},
    {"FLASH", Key::Flash},
    {"HALFHOOK", Key::HalfHook},
    {"LEFT", Key::Left},
    {"RIGHT", Key::Right},
    {"SERVICES", std::nullopt},
}};

/// Handles a message that carries an object or names one. False for any other kind.
bool deliverObject(int kind, std::uint32_t data)
{
    switch (kind) {
    case GUI_MSG_CARD_TEXT:
        if (const auto card = GUI_takeObject<char>(kind, data))
            GUI_showIdleCard(card.get());
        return true;
    case GUI_MSG_PARAMETER_LIST:
        if (const auto request = GUI_takeObject<KeyValueList>(kind, data))
            GUI_routeRequest(request.get());
        GUI_checkpoint(Checkpoint::RequestRouted);
        return true;
    case GUI_MSG_FETCHED_DOCUMENT: GUI_showFetchedDocument(data); return true;
    case GUI_MSG_XML_ANSWER: QXX_handleResponse(data); return true;
    case kGuiMsgWork: GUI_runQueuedWork(data); return true;
    default: return false;
    }
}

void redraw()
{
    WindowRecord& list = WIN_window(WindowId::MainList);
    list.key(list, GUI_MSG_REDRAW, 0);
    GUI_redrawDirty();
}

void repeatKey(Key key)
{
    if (key == Key::Up || key == Key::Down || isVolumeKey(key))
        GUI_handleMessage(GUI_MSG_KEY_DOWN, keyCode(key));
    else if (const std::string href = WIN_pendingSoftKeyHref(); !href.empty())
        GUI_postHref(GUI_currentApp(), href);
}

void offerToWindows(int code, int data)
{
    auto& windows = WIN_windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (window->key(*window, code, data))
            return;
    }
    GUI_keyToEvent(code);
    GUI_checkpoint(Checkpoint::InputEnd);
}

void handleInput(int kind, int data)
{
    switch (kind) {
    case GUI_MSG_REDRAW: redraw(); break;
    case GUI_MSG_KEY_REPEAT: repeatKey(static_cast<Key>(data)); break;
    case GUI_MSG_KEY_DOWN: offerToWindows(data, data); break;
    case GUI_MSG_SECOND_TICK: GUI_oneSecondTick(); [[fallthrough]];
    case GUI_MSG_TENTH_TICK:
    case GUI_MSG_KEY_UP: offerToWindows(kind, data); break;
    default: break;  // the windows would take an unknown kind for the key of that number
    }
}

}  // namespace

int GUI_handleMessage(int kind, std::uint32_t data)
{
    GUI_progress().lastBrowserKind = kind;
    GUI_checkpoint(Checkpoint::InputBegin);
    if (deliverObject(kind, data))
        return 0;
    GUI_checkpoint(Checkpoint::Hooks);
    if (!GUI_offerToHooks(kind, data))
        handleInput(kind, static_cast<int>(data));
    return 0;
}

void GUI_showIdleCard(const char* card)
{
    if (const AppRef idle = BAS_idleApp())
        BTX_showCard(card, idle.parameters());
}

int GUI_keyNameToIndex(std::string_view name)
{
    if (!name.starts_with(kKeyPrefix))
        return -1;
    const auto* row = std::ranges::find(kBindableKeys, textAfter(name, kKeyPrefix.size()), &BindableKey::name);
    return row == kBindableKeys.end() ? -1 : static_cast<int>(row - kBindableKeys.begin());
}

void GUI_keyToEvent(int code)
{
    const auto key = static_cast<Key>(code);
    const auto* row = std::ranges::find(kBindableKeys, std::optional(key), &BindableKey::key);
    if (row == kBindableKeys.end())
        return;
    if (isVolumeKey(key) && QXX_isInForeground())
        VOL_stepVolume(key == Key::VolumeUp);
    else if (const auto& binding = WIN_keyBindings()[row - kBindableKeys.begin()])
        GUI_postHref(binding->owner, binding->href);
    else
        GUI_postHref(GUI_currentApp(), Href().addOwn("event", kKeyPrefix).append(row->name));
}
