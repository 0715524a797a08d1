// Decodes an 8-bit palette BMP file piece by piece, without holding the file, into a black-and-white picture of a
// given size: scaled by averaging and dithered by Floyd-Steinberg error diffusion.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

constexpr int kBmpMaxBoxWidth = 192;
constexpr int kBmpMaxBoxHeight = 180;

enum class BmpPhase : std::uint8_t { Header, Palette, Pixels, Finished, Refused };

/// The result: a set bit is a black pixel.
using BmpPicture = std::array<std::bitset<kBmpMaxBoxWidth>, kBmpMaxBoxHeight>;

/// The state of one decoding. The caller sets the box size, within the limits above, and leaves the rest.
struct BmpDecoder {
    int boxWidth = 0;
    int boxHeight = 0;
    BmpPicture picture{};
    int rowsEmitted = 0;
    BmpPhase phase = BmpPhase::Header;

    std::array<std::uint8_t, 54> held{};  ///< The header, then the palette entry being read.
    std::uint32_t position = 0;           ///< Bytes read of the header, the palette or the current row.
    std::uint32_t skip = 0;               ///< Bytes to pass over first: the rest of a longer header, or the gap.
    std::uint32_t gap = 0;                ///< Bytes between the palette and the rows.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;  ///< Most files begin with the bottom row; those with a negative height with the top one.
    std::uint32_t colours = 0;
    std::uint32_t rowsRead = 0;
    std::array<std::uint8_t, 256> greys{};
    std::array<std::uint64_t, kBmpMaxBoxWidth> sums{};
    std::array<std::uint64_t, kBmpMaxBoxWidth> counts{};
    std::array<std::array<int, kBmpMaxBoxWidth + 2>, 2> errors{};  ///< With a spare column at each end.
};

/// Whether the decoder has neither finished nor refused the file.
constexpr bool IMG_bmpWantsMore(const BmpDecoder& decoder)
{
    return decoder.phase < BmpPhase::Finished;
}

/// Takes the next bytes of the file.
void IMG_decodeBmpChunk(BmpDecoder& decoder, std::string_view bytes);
