#include "gui/push/screen_dump.h"

#include "gui/markup/draw/regions.h"

#include <climits>
#include <memory>

namespace {

constexpr std::uint32_t kPixelBytes = kScreenBmpRowSize * kScreenHeight;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 3780;
static_assert(kScreenBmpHeaderSize + kPixelBytes == kScreenBmpSize && kScreenBmpRowSize % 4 == 0);

struct HeaderField {
    std::uint32_t value;
    int bytes;
};

constexpr HeaderField kHeader[] = {
    {'B', 1},
    {'M', 1},
    {kScreenBmpSize, 4},
    {0, 4},  // reserved
    {kScreenBmpHeaderSize, 4},
    {kInfoHeaderSize, 4},
    {kScreenWidth, 4},
    {kScreenHeight, 4},
    {1, 2},   // planes
    {24, 2},  // bits a pixel
    {0, 4},   // no compression
    {kPixelBytes, 4},
    {kPixelsPerMetre, 4},
    {kPixelsPerMetre, 4},
    {0, 4},  // colours used
    {0, 4},  // important colours
};

void appendLittleEndian(std::vector<std::uint8_t>& file, HeaderField field)
{
    for (int i = 0; i < field.bytes; ++i)
        file.push_back(static_cast<std::uint8_t>(field.value >> i * CHAR_BIT));
}

/// A pixel as 0xRRGGBB.
std::uint32_t widened(Pixel pixel)
{
    return (pixel & kRedMask) << 8 | (pixel & kGreenMask) << 5 | (pixel & kBlueMask) << 3;
}

}  // namespace

std::vector<std::uint8_t> IMG_buildScreenBmp()
{
    const auto screen = std::make_unique<DrawSurface>();
    WIN_copyScreen(*screen);
    return IMG_buildScreenBmp(*screen);
}

std::vector<std::uint8_t> IMG_buildScreenBmp(const DrawSurface& screen)
{
    std::vector<std::uint8_t> file;
    file.reserve(kScreenBmpSize);
    for (const HeaderField field : kHeader)
        appendLittleEndian(file, field);
    for (int y = kScreenHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kScreenWidth; ++x)
            appendLittleEndian(file, {widened(*screen.at(x, y)), 3});
    }
    return file;
}
