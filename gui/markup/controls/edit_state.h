// What the edit field's input (edit_field.cpp) and its drawing (edit_painter.cpp) share.
#pragma once

#include "gui/markup/controls/controls.h"
#include "gui/markup/controls/key_maps.h"
#include "gui/markup/windows/list_item.h"

#include <optional>

/// A character that is still being chosen. A blank at the cursor holds its place in the value.
struct PendingKey {
    int key = 0;
    int choice = 0;     ///< among the key's characters
    int countdown = 0;  ///< tenths of a second until it is taken
};

struct EditState {
    KeyMap keyMap = KeyMap::Numeric;
    std::size_t cursor = 0;
    std::optional<PendingKey> pending;
    int blink = 0;   ///< tenths of a second since the cursor last appeared
    Rect cursorBox;  ///< where it was last drawn, from the control's corner
};

/// A control together with its state and its item. Not to be kept.
struct EditField {
    const ControlInstance& control;
    EditState& state;
    ListItem& item;

    bool has(std::uint32_t flag) const { return (item.flags & flag) != 0; }

    /// The characters of the pending key.
    std::string_view pendingText() const
    {
        return state.pending ? WIN_editKeyText(state.keyMap, state.pending->key) : "";
    }
};

/// Draws a field without its cursor, and notes where that belongs.
void WIN_editPaint(const EditField& field, bool selected);

/// Inverts the cursor, which a read-only field lacks. Doing it twice restores the pixels.
void WIN_editHighlight(const EditField& field);
