/*
 * Turns the frame buffer into pixels that a program can compare or store. A Screen holds the raw
 * 16-bit values; SIM_encodePng converts each through SIM_toRgb.
 */
#include "sim/display.h"

#include "gui/markup/draw/colours.h"
#include "platform/devices.h"
#include "sim/root.h"

#include <bit>
#include <png.h>

Screen SIM_readScreen()
{
    Screen screen(kFrameBufferBytes / sizeof(std::uint16_t));
    // A device file that is too short leaves the remaining pixels zero, which is black.
    readFile(kFrameBufferDevice).copy(reinterpret_cast<char*>(screen.data()), kFrameBufferBytes);
    return screen;
}

Rgb SIM_toRgb(std::uint16_t pixel)
{
    // Each channel is spread over the whole byte, so that white stays white.
    const auto widen = [pixel](unsigned mask) {
        const int shift = std::countr_zero(mask);
        // For a five-bit channel at 16, this gives 16 * 255 / 31 = 131; at 31 it gives 255.
        return static_cast<std::uint8_t>(((pixel & mask) >> shift) * UINT8_MAX / (mask >> shift));
    };
    return {widen(kRedMask), widen(kGreenMask), widen(kBlueMask)};
}

std::string SIM_encodePng(const Screen& screen, int scale)
{
    std::vector<Rgb> pixels;
    // Integer division repeats pixels: at scale 2, columns 4 and 5 both show pixel 2.
    for (int y = 0; y < kDisplayHeight * scale; ++y)
        for (int x = 0; x < kDisplayWidth * scale; ++x)
            pixels.push_back(SIM_toRgb(screen[y / scale * kDisplayWidth + x / scale]));

    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = kDisplayWidth * scale;
    image.height = kDisplayHeight * scale;
    image.format = PNG_FORMAT_RGB;
    // An upper bound, which the write replaces with the true size; a failed write yields an empty
    // string.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string file(size, '\0');
    const bool written = png_image_write_to_memory(&image, file.data(), &size, false, pixels.data(), 0, nullptr);
    file.resize(written ? size : 0);
    return file;
}
