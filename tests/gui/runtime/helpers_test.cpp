#include "gui/runtime/helpers.h"

#include "platform/platform.h"
#include "tests/support/root_test.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using WriteFileTest = RootTest;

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

TEST_F(WriteFileTest, AFileIsReplacedWhateverLinkLiesAtItsName)
{
    constexpr const char* kPath = "/var/tmp/imagefile.png";
    writeFile("/etc/kept", "secret");
    const std::function<void()> links[] = {
        [] { linkPath(kPath, "/etc/kept"); },
        [] { linkPath(kPath, "/etc/made"); },
        [] {
            plat_unlink(kPath);
            ASSERT_EQ(link(plat_path("/etc/kept").text, plat_path(kPath).text), 0);
        },
    };
    const UmaskScope mask(0);
    for (const auto& placeLink : links) {
        placeLink();
        ASSERT_TRUE(GUI_writeFile(kPath, "picture"));
        EXPECT_EQ(readFile(kPath), "picture");
    }
    EXPECT_EQ(readFile("/etc/kept"), "secret");
    EXPECT_FALSE(fileExists("/etc/made"));
    EXPECT_EQ(fileMode(kPath), 0644);
    int names = 0;
    for (const auto& entry : std::filesystem::directory_iterator(plat_path("/var/tmp").text))
        names += entry.path().filename().string().starts_with("imagefile") ? 1 : 0;
    EXPECT_EQ(names, 1) << "nothing is left beside the file";
}

}  // namespace
