// The named colours that markup and painters draw with, and the arithmetic of RGB565 pixels.
#pragma once

#include <cstdint>
#include <string_view>

/// An RGB565 pixel: red in the top five bits, green in the middle six, blue in the low five.
using Pixel = std::uint16_t;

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

constexpr unsigned kRedMask = 0xF800;
constexpr unsigned kGreenMask = 0x07E0;
constexpr unsigned kBlueMask = 0x001F;

/// The pixel nearest below a colour of eight bits a channel.
constexpr Pixel packPixel(unsigned red, unsigned green, unsigned blue)
{
    return static_cast<Pixel>((red << 8 & kRedMask) | (green << 3 & kGreenMask) | (blue >> 3 & kBlueMask));
}

/// A pixel with each channel multiplied by `weight` / 256, rounded down.
constexpr Pixel scalePixel(Pixel pixel, unsigned weight)
{
    return static_cast<Pixel>(((pixel & kRedMask) * weight >> 8 & kRedMask) |
                              ((pixel & kGreenMask) * weight >> 8 & kGreenMask) | (pixel & kBlueMask) * weight >> 8);
}

/// The first colour with exactly this name or, when the name is empty, with this 0xRRGGBB value; else white.
Colour WIN_colourByName(std::uint32_t rgb, std::string_view name = {});

/// A colour as a pixel; white for a number that names none.
Pixel WIN_colourRgb565(Colour colour);

/// The default colour of text on a highlight, as a pixel.
Pixel WIN_highlightTextRgb565();

/// The default colour of ordinary text, as a pixel.
Pixel WIN_normalTextRgb565();
