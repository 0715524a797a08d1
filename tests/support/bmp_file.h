// Makes 8-bit BMP files for the tests of downloaded pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// How a file is laid out. The defaults are the oldest layout: a 40-byte information header, 256 colours, the rows
/// right after the palette, the bottom row first.
struct BmpLayout {
    std::uint32_t infoSize = 40;
    int colours = 256;      ///< 2 to 256; written as 0 when 256
    std::uint32_t gap = 0;  ///< bytes between the palette and the rows
    bool topDown = false;   ///< written as a negative height
};

namespace bmp_file_detail {

inline void appendWord(std::string& file, std::uint32_t word, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i)
        file += static_cast<char>(word >> (8 * i));
}

/// What newer writers put after the first 40 bytes: colour masks, an sRGB colour space, and for the longest header a
/// rendering intent. None of it changes the pixels.
inline void appendInfoTail(std::string& file, std::uint32_t infoSize)
{
    constexpr std::uint32_t kBasicSize = 40, kColourSpaceAt = 56, kIntentAt = 108;
    constexpr std::uint32_t kSrgb = 0x73524742, kImagesIntent = 4;
    for (std::uint32_t at = kBasicSize; at < infoSize; at += 4)
        appendWord(file, at == kColourSpaceAt ? kSrgb : at == kIntentAt ? kImagesIntent : 0);
}

}  // namespace bmp_file_detail

/// A file whose palette holds `colours` greys evenly spread from black to white; `grey` is asked for each pixel,
/// counted from the top left, and takes the nearest of them. With 256 colours, palette entry n is grey n.
inline std::string greyBmp(int width, int height, const std::function<int(int x, int y)>& grey, BmpLayout layout = {})
{
    using bmp_file_detail::appendWord;
    const int top = layout.colours - 1;
    const std::uint32_t rowSize = (width + 3) / 4 * 4;
    const std::uint32_t offset = 14 + layout.infoSize + 4 * layout.colours + layout.gap;
    std::string file = "BM";
    appendWord(file, offset + rowSize * height);
    for (const std::uint32_t word : {0U, offset, layout.infoSize, static_cast<std::uint32_t>(width)})
        appendWord(file, word);
    appendWord(file, static_cast<std::uint32_t>(layout.topDown ? -height : height));
    appendWord(file, 1, 2);
    appendWord(file, 8, 2);
    for (const std::uint32_t word : {0U, rowSize * height, 0U, 0U, layout.colours == 256 ? 0U : layout.colours, 0U})
        appendWord(file, word);
    bmp_file_detail::appendInfoTail(file, layout.infoSize);
    for (int colour = 0; colour <= top; ++colour)
        file.append(3, static_cast<char>(colour * 255 / top)).append(1, '\0');
    file.append(layout.gap, '\x5A');
    for (int row = 0; row < height; ++row) {
        const int y = layout.topDown ? row : height - 1 - row;
        for (std::uint32_t x = 0; x < rowSize; ++x)
            file += static_cast<char>(x < static_cast<std::uint32_t>(width) ? (grey(x, y) * top + 127) / 255 : 0);
    }
    return file;
}
