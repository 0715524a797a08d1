// What a key means before the browser sees it: while a call rings, for the speaker key, and on a locked keypad.
#pragma once

#include "gui/runtime/keys.h"

/// Handles a key down, up or repeat on the GUI thread, and passes it on to the browser unless it is used up here.
void GUI_filterKey(int kind, Key key);
