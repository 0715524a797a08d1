// Finds out whether the frame buffer shows one of the telephone's picture files.
#pragma once

#include <string_view>

/// Whether every opaque pixel of a picture is on the screen, with its top left corner at (x, y).
bool isPictureShown(std::string_view name, int x, int y);
