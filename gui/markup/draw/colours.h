// The named colours that markup and painters draw with.
#pragma once

#include "gui/pictures/pixel.h"

#include <cstdint>
#include <string_view>

/// A row of the named-colour table.
enum class Colour : std::uint8_t {
    Dummy,
    Black,
    Blue,
    DimGray,
    Gray,
    LightGray,
    DarkGray,
    Green,
    GreenYellow,
    Lavender,
    LightBlue,
    CadetBlue,
    Red,
    White,
    WhiteSmoke,
    Yellow,
    YellowGreen,
    LineSeparator,
    MenuText,
    ForestGreen,
};
constexpr int kColourCount = 20;

/// The first colour with exactly this name or, when the name is empty, with this 0xRRGGBB value; else white.
Colour WIN_colourByName(std::uint32_t rgb, std::string_view name = {});

/// A colour as a pixel; white for a number that names none.
Pixel WIN_colourRgb565(Colour colour);

/// The default colour of text on a highlight, as a pixel.
Pixel WIN_highlightTextRgb565();

/// The default colour of ordinary text, as a pixel.
Pixel WIN_normalTextRgb565();
