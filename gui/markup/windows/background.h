// The background window (status line, title bar and the lines of a "background" element) and the slot window, whose
// labelled boxes are drawn over its right edge.
#pragma once

#include "gui/markup/windows/list_item.h"
#include "gui/markup/windows/text_line.h"
#include "gui/markup/windows/window.h"
#include "gui/runtime/keys.h"

using BackgroundLines = std::array<TextLine, 24>;
using SlotItems = std::array<ListItemPtr, 5>;

/// The background's line buffer.
BackgroundLines& WIN_backgroundLines();

/// The slot window's items; a place may be empty.
SlotItems& WIN_slots();

/// Puts an item in the slot that has its id, else in the first free one, else in the first.
void WIN_placeInSlot(ListItemPtr item);

/// Shows for a moment which part of the home picture a navigation key has chosen. Other keys show nothing.
void WIN_flashNavigationKey(Key key);

/// The windows' operations.
void WIN_resetBackground(WindowRecord& window);
void WIN_backgroundCardLoaded(WindowRecord& window);
bool WIN_backgroundKey(WindowRecord& window, int code, int data);
void WIN_drawBackground(WindowRecord& window);
void WIN_drawLines(WindowRecord& window);
