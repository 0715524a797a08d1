#include "gui/pictures/bmp_decoder.h"

#include <algorithm>

namespace {

/// Where a little-endian number lies in the file's first 54 bytes.
struct HeaderField {
    std::size_t offset, size;
};
constexpr HeaderField kPixelOffset{10, 4}, kInfoSize{14, 4}, kWidth{18, 4}, kHeight{22, 4}, kPlanes{26, 2},
    kBitsPerPixel{28, 2}, kCompression{30, 4}, kColoursUsed{46, 4};

constexpr std::string_view kSignature = "BM";
constexpr std::uint32_t kFileHeaderSize = 14;  ///< The signature, the file size, two reserved words and the offset.
constexpr std::uint32_t kMinInfoSize = 40;
constexpr std::uint32_t kMaxColours = 256;
constexpr std::uint32_t kPaletteEntrySize = 4;
constexpr std::uint32_t kRowAlignment = 4;
constexpr int kWhite = 255;
constexpr int kDarkBelow = 128;

/// What each channel weighs in a grey, in thousandths.
constexpr int kRedWeight = 299, kGreenWeight = 587, kBlueWeight = 114, kAllWeights = 1000;

/// How a pixel's error is shared, in sixteenths: the next pixel of its row, and the three below it and beside those.
constexpr int kNextShare = 7, kBelowNextShare = 1, kBelowShare = 5, kBelowPreviousShare = 3, kAllShares = 16;

std::uint32_t readField(const BmpDecoder& decoder, HeaderField field)
{
    std::uint32_t value = 0;
    for (std::size_t i = field.size; i-- > 0;)
        value = value << 8 | decoder.held[field.offset + i];
    return value;
}

/// Where the palette ends. Newer writers put more in the information header than the 40 bytes read here.
std::uint64_t paletteEnd(const BmpDecoder& decoder)
{
    return std::uint64_t{kFileHeaderSize} + readField(decoder, kInfoSize) +
           std::uint64_t{kPaletteEntrySize} * decoder.colours;
}

/// The rows may start after a gap, but never inside what comes before them.
bool isDecodable(const BmpDecoder& decoder)
{
    return readField(decoder, kInfoSize) >= kMinInfoSize && readField(decoder, kPlanes) == 1 &&
           readField(decoder, kBitsPerPixel) == 8 && readField(decoder, kCompression) == 0 &&
           static_cast<std::int32_t>(decoder.width) > 0 && decoder.height > 0 && decoder.colours <= kMaxColours &&
           readField(decoder, kPixelOffset) >= paletteEnd(decoder) && decoder.boxWidth > 0 && decoder.boxHeight > 0;
}

void readHeader(BmpDecoder& decoder)
{
    const auto height = static_cast<std::int32_t>(readField(decoder, kHeight));
    decoder.width = readField(decoder, kWidth);
    decoder.topDown = height < 0;
    decoder.height = decoder.topDown ? 0U - static_cast<std::uint32_t>(height) : static_cast<std::uint32_t>(height);
    decoder.colours = readField(decoder, kColoursUsed) ? readField(decoder, kColoursUsed) : kMaxColours;
}

void enterPhase(BmpDecoder& decoder, BmpPhase phase)
{
    decoder.phase = phase;
    decoder.position = 0;
}

void takeHeaderByte(BmpDecoder& decoder, std::uint8_t byte)
{
    if (decoder.position < kSignature.size() && byte != static_cast<std::uint8_t>(kSignature[decoder.position])) {
        enterPhase(decoder, BmpPhase::Refused);
        return;
    }
    decoder.held[decoder.position++] = byte;
    if (decoder.position < decoder.held.size())
        return;
    readHeader(decoder);
    if (!isDecodable(decoder)) {
        enterPhase(decoder, BmpPhase::Refused);
        return;
    }
    enterPhase(decoder, BmpPhase::Palette);
    decoder.skip = readField(decoder, kInfoSize) - kMinInfoSize;
    decoder.gap = static_cast<std::uint32_t>(readField(decoder, kPixelOffset) - paletteEnd(decoder));
}

void takePaletteByte(BmpDecoder& decoder, std::uint8_t byte)
{
    decoder.held[decoder.position++ % kPaletteEntrySize] = byte;
    if (decoder.position % kPaletteEntrySize != 0)
        return;
    const int blue = decoder.held[0], green = decoder.held[1], red = decoder.held[2];
    const std::uint32_t entries = decoder.position / kPaletteEntrySize;
    decoder.greys[entries - 1] =
        static_cast<std::uint8_t>((red * kRedWeight + green * kGreenWeight + blue * kBlueWeight) / kAllWeights);
    if (entries != decoder.colours)
        return;
    enterPhase(decoder, BmpPhase::Pixels);
    decoder.skip = decoder.gap;
}

std::size_t scaled(std::uint32_t position, int boxSize, std::uint32_t sourceSize)
{
    return static_cast<std::size_t>(std::uint64_t{position} * static_cast<std::uint64_t>(boxSize) / sourceSize);
}

/// A column into which no source pixel fell repeats its left neighbour; column 0 always has pixels.
int meanGrey(const BmpDecoder& decoder, int column)
{
    while (decoder.counts[column] == 0)
        --column;
    return static_cast<int>(decoder.sums[column] / decoder.counts[column]);
}

/// Dithers the gathered row. Rows run left to right and right to left in turn, which avoids slanted patterns.
void emitRow(BmpDecoder& decoder, std::size_t row)
{
    const int parity = decoder.rowsEmitted++ % 2;
    const int step = parity == 0 ? 1 : -1;
    int* current = &decoder.errors[parity][1];
    int* next = &decoder.errors[1 - parity][1];
    for (int c = parity == 0 ? 0 : decoder.boxWidth - 1; c >= 0 && c < decoder.boxWidth; c += step) {
        const int grey = meanGrey(decoder, c) + current[c];
        const int error = grey < kDarkBelow ? grey : grey - kWhite;
        decoder.picture[row][c] = grey < kDarkBelow;
        current[c + step] += kNextShare * error / kAllShares;
        next[c + step] += kBelowNextShare * error / kAllShares;
        next[c] += kBelowShare * error / kAllShares;
        next[c - step] += kBelowPreviousShare * error / kAllShares;
    }
    decoder.errors[parity].fill(0);
    decoder.sums.fill(0);
    decoder.counts.fill(0);
}

/// The box row of the file's row `index`, the picture's rows counted from the top.
std::size_t boxRow(const BmpDecoder& decoder, std::uint32_t index)
{
    return scaled(decoder.topDown ? index : decoder.height - 1 - index, decoder.boxHeight, decoder.height);
}

void endSourceRow(BmpDecoder& decoder)
{
    const bool last = ++decoder.rowsRead == decoder.height;
    const std::size_t row = boxRow(decoder, decoder.rowsRead - 1);
    if (last || boxRow(decoder, decoder.rowsRead) != row)
        emitRow(decoder, row);
    enterPhase(decoder, last ? BmpPhase::Finished : BmpPhase::Pixels);
}

void takePixelByte(BmpDecoder& decoder, std::uint8_t byte)
{
    if (decoder.position < decoder.width) {
        const std::size_t column = scaled(decoder.position, decoder.boxWidth, decoder.width);
        decoder.sums[column] += decoder.greys[byte];
        ++decoder.counts[column];
    }
    ++decoder.position;
    if (decoder.position >= decoder.width && decoder.position % kRowAlignment == 0)
        endSourceRow(decoder);
}

}  // namespace

void IMG_decodeBmpChunk(BmpDecoder& decoder, std::string_view bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (decoder.skip > 0 && IMG_bmpWantsMore(decoder)) {
            --decoder.skip;
            continue;
        }
        switch (decoder.phase) {
        case BmpPhase::Header: takeHeaderByte(decoder, byte); break;
        case BmpPhase::Palette: takePaletteByte(decoder, byte); break;
        case BmpPhase::Pixels: takePixelByte(decoder, byte); break;
        case BmpPhase::Finished:
        case BmpPhase::Refused: return;
        }
    }
}
