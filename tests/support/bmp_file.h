// Makes 8-bit BMP files for the tests of downloaded pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// A file whose palette is the 256 greys; `grey` is asked for each pixel, counted from the top left.
inline std::string greyBmp(int width, int height, const std::function<int(int x, int y)>& grey)
{
    std::string file = "BM";
    for (const int word : {0, 0, 1078, 40, width, height, 8 << 16 | 1, 0, 0, 0, 0, 0, 0})
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>(word >> shift);
    for (int colour = 0; colour < 256; ++colour)
        file.append(3, static_cast<char>(colour)).append(1, '\0');
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < (width + 3) / 4 * 4; ++x)
            file += static_cast<char>(x < width ? grey(x, y) : 0);
    return file;
}
