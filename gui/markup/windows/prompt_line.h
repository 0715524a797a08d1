// The prompt window: the line above the soft keys, with its text, its icon and the icon of a running media stream.
#pragma once

#include "gui/markup/windows/window.h"

/// The row of the icon table for a message's icon number; -1 when it has none.
int WIN_promptIconIndex(int icon);

/// Draws the line's picture, text and icons.
void WIN_drawPromptLine();

/// The window's operations.
void WIN_resetPrompt(WindowRecord& window);
void WIN_drawPromptWindow(WindowRecord& window);
