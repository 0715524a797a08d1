/*
 * Two sources of pixels, the plane kept here and the browser's composed surface, reach the mapped
 * memory through GUI_copySurfaceToFrameBuffer, which drops the copy while the screen is frozen or
 * nothing is mapped. The mapping, the frozen flag and the plane share one lock. Until
 * GUI_openFrameBuffer has succeeded, drawing changes the plane but shows nothing.
 */
#include "gui/markup/draw/screen.h"

#include "base/scope.h"
#include "gui/markup/draw/regions.h"
#include "gui/pictures/image_cache.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <algorithm>
#include <bit>
#include <sys/mman.h>

namespace {

/// The lock keeps the Entry thread's shutdown picture and the owner's drawing apart.
struct {
    // Recursive because GUI_showShutdownPicture holds it while GUI_drawImageFile and the copy
    // below that take it again; a plain mutex would deadlock there.
    std::recursive_mutex lock;
    UniqueFd device;
    Pixel* frameBuffer = nullptr;
    bool frozen = false;
} screen;

DrawSurface plane;

constexpr unsigned kOpaque = 255;

/// Each channel, the one under `mask`, is `alpha` / kOpaque of the front pixel's and the rest of the back one's.
Pixel blendPixel(Pixel front, Pixel back, unsigned alpha)
{
    // Works on one channel at a time, shifted down to start at bit 0. In a five-bit channel, front
    // 31 over back 0 with alpha 128 gives 128 * 31 / 255 = 15.
    const auto channel = [=](unsigned mask) {
        const int shift = std::countr_zero(mask);
        const unsigned largest = mask >> shift;
        return (alpha * (front >> shift & largest) / kOpaque + (kOpaque - alpha) * (back >> shift & largest) / kOpaque)
               << shift;
    };
    return static_cast<Pixel>(channel(kRedMask) | channel(kGreenMask) | channel(kBlueMask));
}

void putOnPlane(int x, int y, Pixel colour)
{
    // Clipping happens per pixel, so a picture may start at a negative position or run past an
    // edge.
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
        *plane.at(x, y) = colour;
}

void drawOnPlane(const ImageRecord& image, int x, int y, Pixel background)
{
    for (int row = 0; row < image.height; ++row) {
        const std::uint8_t* source = image.pixels.data() + std::ptrdiff_t{row} * image.bytesPerRow;
        for (int column = 0; column < image.width; ++column, source += IMG_bytesPerPixel(image.hasAlpha)) {
            // The colour is stored low byte first. A third byte, the alpha, is read only when the
            // image has one.
            const auto colour = static_cast<Pixel>(source[0] | source[1] << 8);
            putOnPlane(x + column, y + row, image.hasAlpha ? blendPixel(colour, background, source[2]) : colour);
        }
    }
}

}  // namespace

FrameBufferResult GUI_openFrameBuffer()
{
    const std::lock_guard lock(screen.lock);
    screen.device.reset(plat_open(kFrameBufferDevice, O_RDWR));
    if (!screen.device) {
        nprintf("Error: can't open framebuffer\n");
        return FrameBufferResult::CannotOpen;
    }
    GUI_displayHook(true);
    // MAP_SHARED makes writes reach the device; a private mapping would keep them in this process.
    void* map = mmap(nullptr, sizeof plane.pixels, PROT_READ | PROT_WRITE, MAP_SHARED, screen.device.get(), 0);
    if (map == MAP_FAILED) {
        nprintf("Error: failed to map frame buffer device to memory\n");
        return FrameBufferResult::CannotMap;
    }
    screen.frameBuffer = static_cast<Pixel*>(map);
    return FrameBufferResult::Mapped;
}

void GUI_closeFrameBuffer()
{
    const std::lock_guard lock(screen.lock);
    if (screen.device)
        GUI_displayHook(false);
    screen.device.reset();
}

void GUI_displayHook(bool /*on*/) {}

void GUI_freezeScreen(bool frozen)
{
    const std::lock_guard lock(screen.lock);
    screen.frozen = frozen;
}

bool GUI_copyFrameBuffer(DrawSurface& copy)
{
    const std::lock_guard lock(screen.lock);
    if (!screen.frameBuffer)
        return false;
    std::copy_n(screen.frameBuffer, kScreenPixels, copy.pixels.data());
    return true;
}

void GUI_copySurfaceToFrameBuffer(const std::uint16_t* pixels)
{
    const std::lock_guard lock(screen.lock);
    // A dropped copy is not made up for when the screen thaws; it takes another flush to show the
    // pixels.
    if (screen.frozen || !screen.frameBuffer)
        return;
    for (std::ptrdiff_t start = 0; start < kScreenPixels; start += kScreenWidth)
        std::copy_n(pixels + start, kScreenWidth, screen.frameBuffer + start);
}

void GUI_flushScreen()
{
    GUI_copySurfaceToFrameBuffer(WIN_screenSurface().pixels.data());
}

void GUI_setPlanePixel(int x, int y, std::uint16_t colour)
{
    const std::lock_guard lock(screen.lock);
    putOnPlane(x, y, colour);
}

void GUI_flushPlaneBuffer()
{
    GUI_copySurfaceToFrameBuffer(plane.pixels.data());
}

void GUI_fillScreen(std::uint16_t colour)
{
    // Held across the fill and the flush, so that no other thread's pixels get in between.
    const std::lock_guard lock(screen.lock);
    plane.pixels.fill(colour);
    GUI_flushPlaneBuffer();
}

void GUI_drawImageFile(const char* name, int x, int y, std::uint16_t background)
{
    const std::lock_guard lock(screen.lock);
    // The plane is not cleared first, so a picture smaller than the screen keeps the earlier
    // contents around it.
    drawOnPlane(*IMG_loadFile(name), x, y, background);
    GUI_flushPlaneBuffer();
}

void GUI_showShutdownPicture()
{
    const std::lock_guard lock(screen.lock);
    // Drawing has to come before freezing, or the copy to the frame buffer would be dropped.
    GUI_drawImageFile("shutdown.png", 0, 0, 0);
    GUI_freezeScreen(true);
}
