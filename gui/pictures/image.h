// A decoded picture, and views of its pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/// Where the picture control puts a picture.
enum class ImageAlignment : std::uint8_t { AtPen = 0, Centre = 1, Right = 2 };

/// The bytes of one pixel: RGB565, low byte first, then an alpha byte in a picture that has one.
constexpr int IMG_bytesPerPixel(bool hasAlpha)
{
    return hasAlpha ? 3 : 2;
}

/// A picture. One that could not be loaded has the size 0 x 0.
struct ImageRecord {
    int height = 0;
    int width = 0;
    int bytesPerRow = 0;
    ImageAlignment alignment = ImageAlignment::AtPen;
    bool hasAlpha = false;
    std::vector<std::uint8_t> pixels;  ///< row after row
};

/// A box of pixels in the format of ImageRecord that belong to something else.
struct ImageView {
    const std::uint8_t* pixels = nullptr;
    int rows = 0;
    int width = 0;
    int bytesPerRow = 0;
    bool hasAlpha = false;
};

/// A black (with alpha: transparent) picture.
std::unique_ptr<ImageRecord> IMG_newImage(int width, int height, bool hasAlpha = false);

/// Sets the colour of one pixel; a place outside the picture is ignored.
void IMG_setPixel(ImageRecord& image, int x, int y, std::uint16_t rgb565);

/// As much of the box at (x, y) as lies inside the picture.
ImageView IMG_view(const ImageRecord& image, int x, int y, int width, int rows);
