#include "gui/core/bmp_decoder.h"

#include "base/text.h"
#include "tests/support/bmp_file.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_NEAR(black, 1200, 40);
    for (const std::size_t pieceSize : {1, 3, 53, 57})
        EXPECT_EQ(decoded(file, 40, 40, pieceSize).picture, whole.picture) << pieceSize;
}

TEST(BmpDecoder, StretchesANarrowPictureWithoutItsPadding)
{
    const BmpDecoder decoder = decoded(greyBmp(1, 2, [](int, int y) { return y == 0 ? 0 : 255; }), 10, 2);
    EXPECT_EQ(decoder.picture[0], 0x3FF);
    EXPECT_EQ(decoder.picture[1], 0);
}

TEST(BmpDecoder, RefusesWhatItCannotDecode)
{
    const struct {
        const char* what;
        std::size_t offset;
        char byte;
    } cases[] = {{"signature", 1, 'X'},          {"short header", 14, 12}, {"no width", 18, 0},   {"no height", 22, 0},
                 {"negative width", 21, '\xff'}, {"top-down", 25, '\xff'}, {"two planes", 26, 2}, {"24 bits", 28, 24},
                 {"compressed", 30, 1},          {"512 colours", 47, 2}};
    for (const auto& c : cases) {
        std::string file = greyBmp(4, 4, [](int, int) { return 0; });
        file[c.offset] = c.byte;
        const BmpDecoder decoder = decoded(file, 4, 4);
        EXPECT_EQ(decoder.phase, BmpPhase::Refused) << c.what;
        EXPECT_EQ(decoder.rowsEmitted, 0) << c.what;
    }
}

}  // namespace
