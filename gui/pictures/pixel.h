// The screen's pixels, RGB565, and their arithmetic.
#pragma once

#include <cstdint>

/// An RGB565 pixel: red in the top five bits, green in the middle six, blue in the low five.
using Pixel = std::uint16_t;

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
