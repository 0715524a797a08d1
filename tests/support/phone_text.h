// Reads the screen as a user does: finds a text by the shapes that the telephone's font gives it.
#pragma once

#include "sim/display.h"

#include <string_view>

struct ShownText {
    int x, y;    ///< where its baseline starts
    bool light;  ///< light on dark, as on the selection, the soft keys and the prompt line
};

/// Every place where a UTF-8 text stands whole and on one line, in any size and colour.
std::vector<ShownText> findText(const Screen& screen, std::string_view text);
