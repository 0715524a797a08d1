/*
 * Decides whether an icon stands in the status line by blending its file over the bar's own
 * picture and comparing the outcome with the screen. isIconShown() takes one copy of the screen
 * and has liesAt() try every frame at every place in the bar where it fits whole. The two waiting
 * functions repeat that check through waitFor(), on a fresh copy each time.
 */
#include "tests/support/phone_icons.h"

#include "platform/devices.h"
#include "platform/platform.h"
#include "sim/display.h"
#include "tests/support/root_test.h"

#include <png.h>

namespace {

/// Covers the loss of bits on the way to the display.
constexpr int kTolerance = 20;

struct Picture {
    int width, height;
    std::vector<std::array<std::uint8_t, 4>> rgba;
};

Picture loadPicture(const std::string& name)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, plat_path(("/usr/share/graphics/" + name).c_str()).text))
        throw std::runtime_error("there is no picture " + name);
    image.format = PNG_FORMAT_RGBA;
    Picture picture = {static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgba.resize(std::size_t{image.width} * image.height);
    // The stride of 0 asks libpng for rows without gaps, as the index y * width + x in liesAt()
    // expects.
    png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr);
    return picture;
}

/// Clear pixels count too, or an empty battery would be found in a full one.
bool liesAt(const Screen& screen, const Picture& bar, const Picture& icon, int from, int width, int left, int top)
{
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto& ink = icon.rgba[y * icon.width + from + x];
            const auto& ground = bar.rgba[(top + y) * bar.width + left + x];
            // Bar and screen share one pair of coordinates, so the bar's picture has to start at
            // the screen's top left corner.
            const Rgb seen = SIM_toRgb(screen[(top + y) * kDisplayWidth + left + x]);
            // With ink 200, alpha 128 and ground 100 the blend is 150, so a seen value from 130 to
            // 170 passes.
            const auto differs = [&](int channel, int value) {
                return std::abs((ink[channel] * ink[3] + ground[channel] * (255 - ink[3])) / 255 - value) > kTolerance;
            };
            if (differs(0, seen.red) || differs(1, seen.green) || differs(2, seen.blue))
                return false;
        }
    }
    return true;
}

}  // namespace

bool isIconShown(const std::string& name, int frames)
{
    const Screen screen = SIM_readScreen();
    const Picture bar = loadPicture("statusline.png"), icon = loadPicture(name);
    // Frames lie side by side: a file 60 pixels wide with 3 frames has them at columns 0, 20 and
    // 40.
    const int width = icon.width / frames;
    for (int frame = 0; frame < frames; ++frame) {
        for (int top = 0; top + icon.height <= bar.height; ++top) {
            for (int left = 0; left + width <= bar.width; ++left) {
                if (liesAt(screen, bar, icon, frame * width, width, left, top))
                    return true;
            }
        }
    }
    return false;
}

testing::AssertionResult showsIcon(const std::string& name, int frames)
{
    return testing::AssertionResult(waitFor([&] { return isIconShown(name, frames); })) << "waiting for " << name;
}

testing::AssertionResult stopsShowingIcon(const std::string& name, int frames)
{
    return testing::AssertionResult(waitFor([&] { return !isIconShown(name, frames); })) << "waiting for no " << name;
}
