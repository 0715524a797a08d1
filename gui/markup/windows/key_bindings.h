// What the card on screen has bound to the keys, and the timer that posts an href when the card has been left alone.
#pragma once

#include "gui/markup/browser.h"
#include "gui/markup/windows/list_item.h"

#include <array>
#include <optional>

struct KeyBinding {
    std::string id;
    std::string href;
    std::uint32_t flags = 0;  ///< ItemFlag::kSticky keeps the binding across key-binding cards.
    AppRef owner;
};

using KeyBindings = std::array<std::optional<KeyBinding>, kKeyBindingCount>;

/// The bindings, indexed by GUI_keyNameToIndex.
KeyBindings& WIN_keyBindings();

/// Fills a binding from an item's id, pick href, flags and owner.
void BTX_setKeyBinding(std::optional<KeyBinding>& binding, const ListItem& item);

/// Removes the bindings that an application owns.
void WIN_dropKeyBindings(AppRef owner);

/// The timer of a card, or the refresh of a service page. The background window counts it down.
struct CardTimer {
    std::uint16_t seconds = 0;  ///< 0 while it is stopped.
    std::string href;
    AppRef owner;
};

/// The card timer. Like all of this, it belongs to the thread that owns the screen.
CardTimer& WIN_cardTimer();
