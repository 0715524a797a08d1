// The composed screen as a BMP file.
#pragma once

#include <cstdint>
#include <vector>

constexpr std::size_t kScreenBmpHeaderSize = 54;
constexpr std::size_t kScreenBmpRowSize = 528;
constexpr std::size_t kScreenBmpSize = 116214;

struct DrawSurface;

/// The browser's composed screen as a 24-bit BMP file of kScreenBmpSize bytes. May be called from any thread.
std::vector<std::uint8_t> IMG_buildScreenBmp();
/// A screen's worth of pixels as such a file.
std::vector<std::uint8_t> IMG_buildScreenBmp(const DrawSurface& screen);
