// What lies under a control that paints itself again between two drawings of its window.
#pragma once

#include "gui/markup/controls/controls.h"

#include <vector>

/// The saved pixels. Their memory is kept from one drawing to the next.
struct Backdrop {
    std::vector<Pixel> pixels;
    int width = 0;
    int rows = 0;
};

/// Saves the box whose top left corner is the control's.
void WIN_saveBackdrop(Backdrop& backdrop, const ControlInstance& control, int width, int rows);

/// Draws the saved box back.
void WIN_restoreBackdrop(const Backdrop& backdrop, const ControlInstance& control);
