/*
 * Compares a picture file with the frame buffer's raw bytes at one given place, with no tolerance.
 * Pixels that are not fully opaque are skipped, since what shows there depends on the background.
 */
#include "tests/support/picture_probe.h"

#include "gui/core/image_cache.h"
#include "gui/screen.h"
#include "sim/root.h"

bool isPictureShown(std::string_view name, int x, int y)
{
    const auto image = IMG_loadFile(name);
    const std::string screen = readFile(kFrameBufferDevice);
    int opaque = 0;
    for (int row = 0; row < image->height; ++row) {
        for (int column = 0; column < image->width; ++column) {
            const auto* pixel = &image->pixels[row * image->bytesPerRow + column * IMG_bytesPerPixel(image->hasAlpha)];
            if (image->hasAlpha && pixel[2] != 0xFF)
                continue;
            const std::size_t place = sizeof(std::uint16_t) * ((y + row) * kScreenWidth + x + column);
            if (screen.compare(place, 2, reinterpret_cast<const char*>(pixel), 2) != 0)
                return false;
            ++opaque;
        }
    }
    // A picture without a single opaque pixel proves nothing and counts as not shown.
    return opaque > 0;
}
