// How the soft keys and their menu answer the keypad. A soft key acts when it is released.
#include "gui/markup/browser.h"
#include "gui/markup/windows/home_keys.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/markup/windows/talk_keys.h"
#include "gui/runtime/keys.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr int kMenuIdleSeconds = 30;

/// The key that is down, and the soft key that its release picks.
struct HeldKey {
    Key key;
    int index;
};
std::optional<HeldKey> held;

void highlightEntry(int entry)
{
    WIN_softKeys().menuEntry = entry;
    GUI_markDirty(WindowId::SoftKeys);
}

void toggleMenu()
{
    if (WIN_isSoftKeyMenuOpen()) {
        WIN_closeSoftKeyMenu();
        return;
    }
    if (ListItem* right = WIN_softKey(1))
        right->flags |= ItemFlag::kMenuOpen;
    highlightEntry(1);
    GUI_markDirty(WindowId::MainList);
}

/// Posts a soft key's pick href, or turns the menu's page.
void pick(int index, bool fromMenu)
{
    const ListItem* key = WIN_softKey(index);
    if (!key)
        return;
    if (key->pickHref == kMoreSoftKeysHref && WIN_isSoftKeyMenuOpen()) {
        const bool toSecondPage = WIN_firstMenuKey() == 1 && WIN_softKeyCount() > kSoftKeyMenuPage + 1;
        highlightEntry(std::min(kSoftKeyMenuPage + (toSecondPage ? 1 : 0), WIN_softKeyCount() - 1));
        return;
    }
    if (!key->pickHref.empty() && !(key->flags & ItemFlag::kSticky))
        GUI_postHref(key->owner, WIN_mergeSoftKeyQuery(index), key->name, key->value);
    if (fromMenu && !WIN_isDeleteSoftKey(key->pickHref))
        WIN_closeSoftKeyMenu();
}

/// What a soft key does as it goes down.
void press(const ListItem& key)
{
    WIN_softKeys().pendingHref = WIN_isDeleteSoftKey(key.pickHref) ? key.pickHref : std::string();
    WIN_postHighlight(key);
}

bool opensMenu(Key key)
{
    return key == Key::SoftKey2 && WIN_softKeyCount() > 2;
}

void onSoftKeyDown(Key key)
{
    held = {key, key == Key::SoftKey1 ? 0 : 1};
    ListItem* softKey = WIN_softKey(held->index);
    if (!softKey)
        return;
    if (WIN_isSoftKeyMenuOpen() || !(softKey->flags & ItemFlag::kSticky)) {
        softKey->flags |= ItemFlag::kPressed;
        if (!opensMenu(key))
            press(*softKey);
    }
    if (WIN_isSoftKeyMenuOpen() && softKey->flags & ItemFlag::kMenuOpen)
        softKey->flags ^= ItemFlag::kMenuOpen | ItemFlag::kMenuClosing;
    GUI_markDirty(WindowId::SoftKeys);
}

void showSoftKeysReleased()
{
    for (const int index : {0, 1}) {
        ListItem* key = WIN_softKey(index);
        if (key && key->flags & ItemFlag::kPressed) {
            key->flags &= ~ItemFlag::kPressed;
            GUI_markDirty(WindowId::SoftKeys);
        }
    }
}

void onKeyUp(Key key)
{
    const std::optional<HeldKey> released = std::exchange(held, std::nullopt);
    WIN_clearPendingSoftKeyHref();
    showSoftKeysReleased();
    if (key == Key::PushToTalk)
        WIN_postTalkStop();
    if (!released || released->key != key)
        return;
    if (opensMenu(key))
        toggleMenu();
    else if (isSoftKey(key) || WIN_isSoftKeyMenuOpen())
        pick(released->index, !isSoftKey(key));
}

void onMenuDigit(Key key)
{
    held = {key, WIN_firstMenuKey() + keyCode(key) - 1};
    if (const ListItem* entry = WIN_softKey(held->index))
        press(*entry);
}

void onMenuSelect()
{
    const int index = WIN_softKeys().menuEntry;
    const ListItem* entry = WIN_softKey(index);
    if (entry && !entry->highlightHref.empty()) {
        held = {Key::Select, index};
        WIN_postHighlight(*entry);
    } else {
        pick(index, true);
    }
}

void moveInMenu(int step)
{
    const int entries = WIN_softKeyCount() - 1;
    highlightEntry((WIN_softKeys().menuEntry - 1 + step + entries) % entries + 1);
}

void onMenuKey(Key key)
{
    if (key == Key::Up || key == Key::Down)
        moveInMenu(key == Key::Up ? -1 : 1);
    else if (key == Key::Select)
        onMenuSelect();
    else if (isDigitKey(key) && key != Key::Digit0)
        onMenuDigit(key);
}

void tickMenu()
{
    int& countdown = WIN_softKeys().closeCountdown;
    if (countdown > 0 && !held && --countdown == 0)
        WIN_closeSoftKeyMenu();
}

bool onKeyDown(Key key)
{
    if (key == Key::OnHook) {
        WIN_closeSoftKeyMenu();
        return false;  // It must still end the call or the application.
    }
    if (isSoftKey(key))
        onSoftKeyDown(key);
    else if (key == Key::PushToTalk)
        WIN_isHomeScreen() ? WIN_openTalkService() : WIN_postTalkStart();
    else if (WIN_isSoftKeyMenuOpen())
        onMenuKey(key);
    else if (key == Key::Select && WIN_isHomeScreen())
        WIN_openHelp();
    else
        return false;
    return true;
}

}  // namespace

void WIN_forgetPressedKey()
{
    held.reset();
}

bool WIN_softKeyKey(WindowRecord& /*window*/, int code, int data)
{
    if (code == GUI_MSG_SECOND_TICK) {
        tickMenu();
        return false;
    }
    if (code == GUI_MSG_TENTH_TICK)
        return false;
    if (code == GUI_MSG_KEY_UP)
        onKeyUp(static_cast<Key>(data));
    else if (!onKeyDown(static_cast<Key>(code)))
        return false;
    WIN_softKeys().closeCountdown = WIN_isSoftKeyMenuOpen() ? kMenuIdleSeconds : 0;
    return true;
}
