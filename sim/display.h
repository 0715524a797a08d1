// The display: what the frame buffer holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// kDisplayHeight rows of kDisplayWidth RGB565 pixels.
using Screen = std::vector<std::uint16_t>;

struct Rgb {
    std::uint8_t red, green, blue;
};

Screen SIM_readScreen();

Rgb SIM_toRgb(std::uint16_t pixel);

/// A screen as a PNG file's bytes, with each pixel `scale` pixels wide.
std::string SIM_encodePng(const Screen& screen, int scale = 1);
