#include "gui/pictures/image.h"

#include <algorithm>
#include <climits>

namespace {

std::size_t offsetOf(const ImageRecord& image, int x, int y)
{
    return static_cast<std::size_t>(y) * image.bytesPerRow +
           static_cast<std::size_t>(x) * IMG_bytesPerPixel(image.hasAlpha);
}

}  // namespace

std::unique_ptr<ImageRecord> IMG_newImage(int width, int height, bool hasAlpha)
{
    auto image = std::make_unique<ImageRecord>();
    image->width = std::max(width, 0);
    image->height = std::max(height, 0);
    image->hasAlpha = hasAlpha;
    image->bytesPerRow = image->width * IMG_bytesPerPixel(hasAlpha);
    image->pixels.resize(offsetOf(*image, 0, image->height));
    return image;
}

void IMG_setPixel(ImageRecord& image, int x, int y, std::uint16_t rgb565)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    std::uint8_t* pixel = &image.pixels[offsetOf(image, x, y)];
    pixel[0] = static_cast<std::uint8_t>(rgb565);
    pixel[1] = static_cast<std::uint8_t>(rgb565 >> CHAR_BIT);
}

ImageView IMG_view(const ImageRecord& image, int x, int y, int width, int rows)
{
    width = std::min(width, image.width - x);
    rows = std::min(rows, image.height - y);
    if (x < 0 || y < 0 || width <= 0 || rows <= 0)
        return {};
    return {&image.pixels[offsetOf(image, x, y)], rows, width, image.bytesPerRow, image.hasAlpha};
}
