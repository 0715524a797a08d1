// The soft-key window. Soft key 0 is the left key and soft key 1 the right one; when there are more than two, the right
// key opens a pop-up menu that lists soft keys 1 onward, nine to a page.
#pragma once

#include "gui/markup/windows/list_item.h"
#include "gui/markup/windows/window.h"

#include <string_view>
#include <vector>

constexpr int kMaxSoftKeys = 20;
constexpr int kSoftKeyMenuPage = 9;

/// The pick href of the keys that turn the menu's page.
constexpr std::string_view kMoreSoftKeysHref = "MORESK";

struct SoftKeyData {
    std::vector<ListItemPtr> keys;  ///< A place may be empty.
    int menuEntry = 0;              ///< The highlighted soft key of the pop-up menu; 0 while it is closed.
    int closeCountdown = 0;         ///< Seconds until an untouched menu closes.
    std::string pendingHref;        ///< That of the delete key that is held down.
};

/// The soft-key window's data.
SoftKeyData& WIN_softKeys();

/// The number of soft keys, empty places included.
int WIN_softKeyCount();

/// The soft key with that index, or null.
ListItem* WIN_softKey(int index);

/// Appends a soft key (null leaves an empty place), with the "More" keys before the eleventh; drops it when 20 are
/// held.
void WIN_addSoftKey(ListItemPtr item);

/// Ends the menu's first page with a "More" key and starts the second with another.
void WIN_addMoreSoftKeys(SoftKeyData& softKeys);

/// Whether the pop-up menu is open.
bool WIN_isSoftKeyMenuOpen();

/// The soft key in the first row of the open menu.
int WIN_firstMenuKey();

/// Closes the pop-up menu when it is open.
void WIN_closeSoftKeyMenu();

/// Forgets the key that went down, so that its release does nothing.
void WIN_forgetPressedKey();

/// Copies the soft keys aside.
void WIN_saveSoftKeys();

/// Puts the copy back and drops it; nothing happens when there is none.
void WIN_restoreSoftKeys();

/// Whether an href is that of a key that deletes a character, and so repeats while it is held.
bool WIN_isDeleteSoftKey(std::string_view href);

/// A soft key's pick href, joined with the highlighted item's when one is a URL and the other a query parameter.
std::string WIN_mergeSoftKeyQuery(int index);

/// The href of the delete key that is held down, to be posted again on key repeat; empty for none.
std::string WIN_pendingSoftKeyHref();

/// Ends the repeating of a delete key.
void WIN_clearPendingSoftKeyHref();

/// The window's operations.
void WIN_resetSoftKeys(WindowRecord& window);
bool WIN_softKeyKey(WindowRecord& window, int code, int data);
void WIN_drawSoftKeys(WindowRecord& window);

/// Draws the indicator between the soft keys, which shows where the navigation keys lead.
void WIN_drawSoftKeyArrows();
