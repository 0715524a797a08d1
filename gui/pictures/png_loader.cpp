#include "gui/pictures/png_loader.h"

#include "base/scope.h"
#include "gui/pictures/pixel.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <png.h>

namespace {

constexpr int kSignatureSize = 8;

/// A pixel as the transformations deliver it.
struct WorkPixel {
    png_byte alpha, red, green, blue;
};

/// Everything that a load owns. It lives outside the functions that libpng jumps out of, which hold nothing to free.
struct PngLoad {
    PngLoad() = default;
    PngLoad(const PngLoad&) = delete;
    PngLoad& operator=(const PngLoad&) = delete;
    ~PngLoad() { png_destroy_read_struct(&png, &info, &endInfo); }

    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<WorkPixel> pixels;
    std::vector<png_bytep> rows;
};

void IMG_pngRead(png_structp png, png_bytep destination, png_size_t length)
{
    if (fread(destination, 1, length, static_cast<FILE*>(png_get_io_ptr(png))) != length)
        png_error(png, "Read Error");
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    nprintf("libpng error: %s\n", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp /*png*/, png_const_charp /*message*/) {}

bool hasSignature(FILE* file, const char* path)
{
    png_byte signature[kSignatureSize];
    if (fread(signature, sizeof signature, 1, file) != 1) {
        nprintf("file read error:%s\n", path);
        return false;
    }
    if (png_sig_cmp(signature, 0, sizeof signature) != 0) {
        nprintf("%s is not png file.\n", path);
        return false;
    }
    return true;
}

bool createReader(PngLoad& load)
{
    load.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!load.png) {
        nprintf("could not create png_create_read_struct\n");
        return false;
    }
    load.info = png_create_info_struct(load.png);
    load.endInfo = png_create_info_struct(load.png);
    if (!load.info || !load.endInfo)
        nprintf("could not get png_create_info_struct\n");
    return load.info && load.endInfo;
}

/// Makes every colour type arrive as a WorkPixel.
void setTransformations(png_structp png, png_infop info, int colourType, int bitDepth)
{
    const bool hasTransparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparentColour)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    if (hasTransparentColour || (colourType & PNG_COLOR_MASK_ALPHA) != 0)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, UINT8_MAX, PNG_FILLER_BEFORE);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

void readHeader(PngLoad& load, FILE* file)
{
    png_set_read_fn(load.png, file, IMG_pngRead);
    png_set_sig_bytes(load.png, kSignatureSize);
    png_set_user_limits(load.png, kMaxImageSide, kMaxImageSide);
    // Comments and colour profiles are of no use here, and a small file can unpack to megabytes of them.
    png_set_keep_unknown_chunks(load.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(load.png, load.info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(load.png, load.info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    load.width = static_cast<int>(width);
    load.height = static_cast<int>(height);
    load.hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
    setTransformations(load.png, load.info, colourType, bitDepth);
}

void readPixels(PngLoad& load)
{
    const auto width = static_cast<std::size_t>(load.width);
    if (png_get_rowbytes(load.png, load.info) != width * sizeof(WorkPixel))
        png_error(load.png, "Unexpected pixel format");
    load.pixels.resize(width * load.height);
    for (std::size_t start = 0; start < load.pixels.size(); start += width)
        load.rows.push_back(reinterpret_cast<png_bytep>(&load.pixels[start]));
    png_read_image(load.png, load.rows.data());
    png_read_end(load.png, load.info);
}

bool decode(PngLoad& load, FILE* file)
{
    if (setjmp(png_jmpbuf(load.png)) != 0)  // NOLINT(cert-err52-cpp): libpng's only way to report an error
        return false;
    readHeader(load, file);
    readPixels(load);
    return true;
}

std::unique_ptr<ImageRecord> convert(const PngLoad& load)
{
    auto image = IMG_newImage(load.width, load.height, load.hasAlpha);
    std::uint8_t* out = image->pixels.data();
    for (const WorkPixel& source : load.pixels) {
        const Pixel pixel = packPixel(source.red, source.green, source.blue);
        *out++ = static_cast<std::uint8_t>(pixel);
        *out++ = static_cast<std::uint8_t>(pixel >> 8);
        if (load.hasAlpha)
            *out++ = source.alpha;
    }
    return image;
}

}  // namespace

std::unique_ptr<ImageRecord> IMG_loadPng(const char* path)
{
    const UniqueFile file(plat_fopen(path, "rbe"));
    if (!file) {
        nprintf("file error:%s\n", path);
        return nullptr;
    }
    return IMG_decodePng(file.get(), path);
}

std::unique_ptr<ImageRecord> IMG_decodePng(FILE* file, const char* path)
{
    PngLoad load;
    if (!hasSignature(file, path) || !createReader(load) || !decode(load, file))
        return nullptr;
    return convert(load);
}
