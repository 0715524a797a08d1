#include "gui/runtime/helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(Helpers, HashTakesBytesAsUnsigned)
{
    EXPECT_EQ(GUI_hashString(""), 0xa5c3960fU);
    EXPECT_EQ(GUI_hashString({"\0", 1}), 0xe1cb07d2U);
    EXPECT_EQ(GUI_hashString("\xff"), 0xe1cb7852U);
}

TEST(Helpers, ComparesWithoutCase)
{
    EXPECT_EQ(GUI_compareNoCase("Http://a", "hTTP://b", 7), 0);
    EXPECT_EQ(GUI_compareNoCase("ab", "AB", 99), 0);
    EXPECT_LT(GUI_compareNoCase("a", "ab", 2), 0);
    EXPECT_LT(GUI_compareNoCase("z", "_", 1), 0);  // letters count as capitals
    EXPECT_GT(GUI_compareNoCase("\xe9", "e", 1), 0);
}

TEST(Helpers, ReadsNumbersOfOneOrTwoBytes)
{
    const std::uint8_t bytes[] = {0x7F, 0x81, 0x02, 0x05};
    const std::uint8_t* cursor = bytes;
    for (const int expected : {0x7F, 0x102, 5})
        EXPECT_EQ(GUI_readPackedNumber(cursor), expected);
    EXPECT_EQ(GUI_readU16BE(bytes + 1), 0x8102);
}

}  // namespace
