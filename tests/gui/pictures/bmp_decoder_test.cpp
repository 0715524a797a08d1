/*
 * Checks the decoder that turns an 8-bit BMP file into a black and white picture scaled to a box.
 * Files are made by greyBmp from a function of x and y, cut into pieces and fed in order, and the
 * resulting bits are compared with the function or with the picture of a plainer file. A set bit
 * is a black pixel, and bit 0 of a row is its leftmost one.
 */
#include "gui/pictures/bmp_decoder.h"

#include "base/text.h"
#include "tests/support/bmp_file.h"

#include <gtest/gtest.h>

namespace {

// The box has to be set before the first piece, as the decoder scales while the file is still
// arriving. The size of a piece must have no influence on the picture.
BmpDecoder decoded(std::string_view file, int boxWidth, int boxHeight, std::size_t pieceSize = 1549)
{
    BmpDecoder decoder;
    decoder.boxWidth = boxWidth;
    decoder.boxHeight = boxHeight;
    for (; !file.empty(); file = textAfter(file, pieceSize))
        IMG_decodeBmpChunk(decoder, textHead(file, pieceSize));
    return decoder;
}

TEST(BmpDecoder, ScalesToTheBoxTheRightWayUp)
{
    const auto darkTopLeft = [](int x, int y) { return x < 150 && y < 100 ? 0 : 255; };
    const BmpDecoder decoder = decoded(greyBmp(300, 300, darkTopLeft), 192, 180);
    ASSERT_EQ(decoder.phase, BmpPhase::Finished);
    // The dark corner scales with the picture: 150 of 300 columns become 96 of 192, and 100 of 300
    // rows become 60 of 180. An upside-down picture would have it at the bottom.
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 192; ++x)
            ASSERT_EQ(decoder.picture[y][x], x < 96 && y < 60) << x << "," << y;
}

TEST(BmpDecoder, DithersAGreyToItsShareOfBlackHoweverTheFileIsCut)
{
    const std::string file = greyBmp(41, 40, [](int, int) { return 64; });
    const BmpDecoder whole = decoded(file, 40, 40, file.size());
    std::size_t black = 0;
    for (const auto& row : whole.picture)
        black += row.count();
    // Grey 64 of 255 is about three quarters black: 1600 * 191 / 255 is roughly 1198 pixels. The
    // margin allows for dithering at the edges.
    EXPECT_NEAR(black, 1200, 40);
    // Pieces of 53 and 57 bytes end just before and just after the end of the 54 header bytes, and
    // the smaller ones split every field.
    for (const std::size_t pieceSize : {1, 3, 53, 57})
        EXPECT_EQ(decoded(file, 40, 40, pieceSize).picture, whole.picture) << pieceSize;
}

TEST(BmpDecoder, StretchesANarrowPictureWithoutItsPadding)
{
    // A row of one pixel is followed by three padding bytes in the file. The pixel alone must fill
    // all ten columns, so row 0 is ten set bits, 0x3FF.
    const BmpDecoder decoder = decoded(greyBmp(1, 2, [](int, int y) { return y == 0 ? 0 : 255; }), 10, 2);
    EXPECT_EQ(decoder.picture[0], 0x3FF);
    EXPECT_EQ(decoder.picture[1], 0);
}

/// A picture of sixteen greys, none of them where a shifted row or palette would put it.
int stripes(int x, int y)
{
    constexpr int kGreys = 16, kGreyStep = 17;
    // The values run from 0 to 15 * 17 = 255; for instance x = 1 and y = 2 give 13 * 17 = 221.
    return (x * 3 + y * 5) % kGreys * kGreyStep;
}

TEST(BmpDecoder, NewerHeadersGapsAndShortPalettesGiveThePictureOfThePlainFile)
{
    const struct {
        const char* what;
        BmpLayout layout;
    } cases[] = {
        {"108-byte header", {.infoSize = 108}},
        {"124-byte header", {.infoSize = 124}},
        {"gap before the rows", {.gap = 16}},
        {"16 colours", {.colours = 16}},
        {"124-byte header, 16 colours and a gap", {.infoSize = 124, .colours = 16, .gap = 16}},
    };
    // Neither width is a multiple of four, so the rows are padded, 13 to 16 bytes and 30 to 32.
    // One picture is smaller than the box and the other larger.
    for (const auto& [width, height] : {std::pair(13, 7), std::pair(30, 21)}) {
        const BmpDecoder plain = decoded(greyBmp(width, height, stripes), 20, 20);
        ASSERT_EQ(plain.phase, BmpPhase::Finished);
        // Without this check, two empty pictures would compare as equal and every case below would
        // pass.
        ASSERT_GT(plain.rowsEmitted, 0);
        for (const auto& c : cases) {
            const std::string file = greyBmp(width, height, stripes, c.layout);
            for (const std::size_t pieceSize : {file.size(), std::size_t{1}, std::size_t{7}}) {
                const BmpDecoder decoder = decoded(file, 20, 20, pieceSize);
                EXPECT_EQ(decoder.phase, BmpPhase::Finished) << c.what << ", " << width << " wide";
                EXPECT_TRUE(decoder.picture == plain.picture) << c.what << ", " << width << " wide, " << pieceSize;
            }
        }
    }
}

TEST(BmpDecoder, ATopDownFileIsTheRightWayUp)
{
    const auto corner = [](int x, int y) { return x < 4 && y < 2 ? 0 : 255; };
    const BmpDecoder decoder = decoded(greyBmp(9, 5, corner, {.infoSize = 124, .topDown = true}), 9, 5);
    ASSERT_EQ(decoder.phase, BmpPhase::Finished);
    // The same picture stored bottom up must give the same bits. The four dark columns are the low
    // four bits, 0xF, in row 0, and the last row is white.
    EXPECT_TRUE(decoder.picture == decoded(greyBmp(9, 5, corner), 9, 5).picture);
    EXPECT_EQ(decoder.picture[0], 0xF);
    EXPECT_EQ(decoder.picture[4], 0);
}

TEST(BmpDecoder, RefusesWhatItCannotDecode)
{
    // The plain file: rows at 1078, after 54 header bytes and 1,024 palette bytes.
    const struct {
        // Each case overwrites one field of an otherwise good file, so the refusal can come only
        // from that field. A header size of 41 moves the end of the palette to 1079, one byte past
        // the start of the rows.
        const char* what;
        std::size_t offset, size;
        std::uint32_t value;
    } cases[] = {{"signature", 1, 1, 'X'},
                 {"short header", 14, 4, 12},
                 {"no width", 18, 4, 0},
                 {"no height", 22, 4, 0},
                 {"negative width", 18, 4, 0xFFFFFFFC},
                 {"two planes", 26, 2, 2},
                 {"24 bits", 28, 2, 24},
                 {"compressed", 30, 4, 1},
                 {"512 colours", 46, 4, 512},
                 {"rows inside the header", 10, 4, 40},
                 {"rows inside the palette", 10, 4, 1077},
                 {"rows inside a longer header's palette", 14, 4, 41}};
    for (const auto& c : cases) {
        std::string file = greyBmp(4, 4, [](int, int) { return 0; });
        // BMP fields are little-endian, so the lowest byte is written first.
        for (std::size_t i = 0; i < c.size; ++i)
            file[c.offset + i] = static_cast<char>(c.value >> (8 * i));
        const BmpDecoder decoder = decoded(file, 4, 4);
        EXPECT_EQ(decoder.phase, BmpPhase::Refused) << c.what;
        // The refusal has to come before the first row, so that nothing of a bad file is drawn.
        EXPECT_EQ(decoder.rowsEmitted, 0) << c.what;
    }
}

}  // namespace
