#include "gui/pictures/image_cache.h"

#include "gui/markup/draw/screen.h"
#include "gui/pictures/png_loader.h"
#include "platform/platform.h"
#include "tests/support/root_test.h"

#include <png.h>
#include <set>
#include <sys/stat.h>

namespace {

using testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

struct PngSpec {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    Bytes row = {255, 0, 0, 0, 0, 255};
    bool transparentColour = false;
    int interlace = PNG_INTERLACE_NONE;
    int width = 2;
};

/// A picture of one row. The palette is red, blue.
std::string pngFile(PngSpec spec)
{
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp writer, png_bytep bytes, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(writer))->append(bytes, bytes + size);
    };
    png_set_write_fn(png, &file, append, [](png_structp) {});
    png_set_IHDR(png, info, spec.width, 1, spec.bitDepth, spec.colourType, spec.interlace, 0, 0);
    const png_color palette[] = {{255, 0, 0}, {0, 0, 255}};
    const png_byte clear = 0;
    const png_color_16 black = {};
    if (spec.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 2);
    if (spec.transparentColour)
        png_set_tRNS(png, info, &clear, 1, &black);
    png_bytep row = spec.row.data();
    png_write_info(png, info);
    png_write_image(png, &row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

using ImageCacheTest = RootTest;

TEST_F(ImageCacheTest, EveryKindOfPngBecomesRgb565)
{
    const Bytes redBlue = {0x00, 0xF8, 0x1F, 0x00};
    const Bytes whiteBlack = {0xFF, 0xFF, 0x00, 0x00};
    const std::pair<PngSpec, Bytes> cases[] = {
        {{}, redBlue},
        {{.transparentColour = true}, redBlue},
        {{.interlace = PNG_INTERLACE_ADAM7}, redBlue},
        {{PNG_COLOR_TYPE_PALETTE, 1, {0x40}}, redBlue},
        {{PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, true}, redBlue},
        {{PNG_COLOR_TYPE_GRAY, 1, {0x80}}, whiteBlack},
        {{PNG_COLOR_TYPE_GRAY, 8, {255, 0}, true}, whiteBlack},
        {{PNG_COLOR_TYPE_GRAY, 16, {0xFF, 0x00, 0x00, 0xFF}}, whiteBlack},
        {{PNG_COLOR_TYPE_GRAY_ALPHA, 8, {255, 7, 0, 9}}, {0xFF, 0xFF, 7, 0, 0, 9}},
        {{PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 7, 0, 255, 0, 9}}, {0x00, 0xF8, 7, 0xE0, 0x07, 9}},
    };
    for (const auto& [spec, pixels] : cases) {
        SCOPED_TRACE(testing::Message() << "colour type " << spec.colourType << ", depth " << spec.bitDepth);
        writeFile("/var/tmp/p.png", pngFile(spec));
        const auto image = IMG_loadFile("/var/tmp/p.png");
        EXPECT_EQ(image->pixels, pixels);
        EXPECT_EQ(image->hasAlpha, pixels.size() == 6);
        EXPECT_EQ(image->bytesPerRow, std::ssize(pixels));
    }
}

TEST_F(ImageCacheTest, BadFilesGiveNoPicture)
{
    const std::string good = pngFile({});
    const auto wide = [](int width) { return pngFile({.row = Bytes(std::size_t{3} * width), .width = width}); };
    const std::pair<std::string, const char*> cases[] = {
        {"\x89PNG", "file read error:/var/tmp/p.png"},
        {"GIF89a and more", "/var/tmp/p.png is not png file."},
        {good.substr(0, good.size() - 20), "Read Error"},
        {wide(1025), "Invalid IHDR"},
    };
    for (const auto& [contents, message] : cases) {
        writeFile("/var/tmp/p.png", contents);
        EXPECT_EQ(IMG_loadPng("/var/tmp/p.png"), nullptr);
        EXPECT_THAT(logText(), HasSubstr(message));
    }
    writeFile("/var/tmp/p.png", wide(1024));
    EXPECT_EQ(IMG_loadFile("/var/tmp/p.png")->width, 1024);
}

TEST_F(ImageCacheTest, NamesReachOnlyRegularFilesOfTheTwoFolders)
{
    for (const char* path : {"/etc/p.png", "/etc/var/tmp/p.png", "/var/tmpx/p.png", "/var/tmp/p.png"})
        writeFile(path, pngFile({}));
    ASSERT_EQ(mkfifo(plat_path("/var/tmp/pipe.png").text, 0600), 0);
    linkPath("/var/tmp/link.png", "/etc/p.png");  // as any process may put in that folder
    ASSERT_EQ(link(plat_path("/etc/p.png").text, plat_path("/var/tmp/second.png").text), 0);
    for (const char* name :
         {"../../../etc/p.png", "/var/tmp/../../etc/p.png", "/etc/p.png", "/etc/var/tmp/p.png", "/var/tmpx/p.png",
          "/var/tmp/pipe.png", "/var/tmp/", "/var/tmp/link.png", "/var/tmp/second.png"})
        EXPECT_EQ(IMG_loadFile(name)->width, 0) << name;
    EXPECT_EQ(IMG_loadFile("/var/tmp/p.png")->width, 2);
}

TEST_F(ImageCacheTest, AFileIsLoadedOnceEvenWhenItIsMissing)
{
    const ImageRecord* title = BMP_GetImageMapByURL("titlebar.png");
    EXPECT_EQ(title->width, kScreenWidth);
    EXPECT_EQ(BMP_GetImageMapByURL("/var/tmp/late.png")->width, 0);
    EXPECT_THAT(logText(), HasSubstr("Can not open /var/tmp/late.png!"));
    writeFile("/var/tmp/late.png", pngFile({}));
    EXPECT_EQ(BMP_GetImageMapByURL("titlebar.png"), title);
    EXPECT_EQ(BMP_GetImageMapByURL("/var/tmp/late.png")->width, 0);
    EXPECT_EQ(BMP_GetImageMapByURL(""), nullptr);

    const ImageId id = IMG_findByUrl("/var/tmp/late.png").id;
    IMG_freeImage(IMG_imageById(id));
    EXPECT_EQ(IMG_imageById(id), nullptr);
    EXPECT_EQ(BMP_GetImageMapByURL("/var/tmp/late.png")->width, 2);
}

TEST_F(ImageCacheTest, NamesWithOneHashStayApart)
{
    // The hash turns by seven bits a byte, so bytes 32 places apart can change places.
    const std::string filler(31, '-');
    const ImageCacheEntry& first = IMG_findByUrl("a" + filler + "b");
    const ImageCacheEntry& second = IMG_findByUrl("b" + filler + "a");
    ASSERT_EQ(first.hash, second.hash);
    EXPECT_NE(first.id, second.id);
}

TEST_F(ImageCacheTest, WhenIdsRunOutAnUnusedFilePictureGivesWay)
{
    const ImageId own = IMG_addImage("own", IMG_newImage(3, 3)).id;
    const ImageId busy = IMG_addFile("titlebar.png");
    std::set<int> ids;
    for (int i = 0; i < 600; ++i) {
        ids.insert(IMG_addFile("missing" + std::to_string(i)));
        ASSERT_EQ(IMG_imageById(busy)->width, kScreenWidth);
    }
    EXPECT_EQ(ids.size(), 253U);
    EXPECT_FALSE(ids.contains(0));
    EXPECT_EQ(IMG_imageById(own)->width, 3);
    EXPECT_THAT(logText(), HasSubstr("ImageID run out"));
}

}  // namespace
