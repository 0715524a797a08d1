// The prompt window: the line above the soft keys, with its text, its icon and the icon of a running media stream.
#pragma once

#include "gui/markup/windows/window.h"

/// The top of the line, which is also the bottom of the background and the list.
constexpr int kPromptLineY = 183;

/// The row of the icon table for a message's icon number; -1 when it has none.
int WIN_promptIconIndex(int icon);

/// Draws the line's picture, text and icons.
void WIN_drawPromptLine();

/// Draws the window again when what it should show is not what it shows.
void WIN_updatePromptLine();

/// The built-in icon that stands for the audio path in use.
int WIN_audioIconIndex();

/// The window's operations.
void WIN_resetPrompt(WindowRecord& window);
void WIN_drawPromptWindow(WindowRecord& window);
