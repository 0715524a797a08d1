#include "gui/fonts/font_driver.h"

#include "base/build_variant.h"
#include "gui/fonts/font_container.h"
#include "gui/fonts/font_slot.h"
#include "gui/runtime/href.h"
#include "platform/platform.h"

#include <array>
#include <syslog.h>

namespace {

struct EmSize {
    int across;
    int down;
};
constexpr std::array<EmSize, kFontCount> kEmSizes = {{{12, 14}, {22, 32}, {13, 15}, {11, 12}, {12, 13}}};

// A character has one place in its size's table: ASCII its own, anything else by its low byte, which keeps the letters
// of one alphabet apart. The bitmaps lie one after another in a store that starts over when it is full.
constexpr std::size_t kAsciiPlaces = 128;
constexpr std::size_t kOtherPlaces = 256;
constexpr std::size_t kBitmapStoreSize = 20000;

struct CachedGlyph {
    Glyph glyph;
    char32_t key = 0;  ///< the code point plus one; 0 in an empty place
};
using GlyphTable = std::array<CachedGlyph, kAsciiPlaces + kOtherPlaces>;
using FontSlots = std::array<FontSlot, kFontCount>;

struct GlyphCache {
    std::array<GlyphTable, kFontCount> tables;
    std::array<std::uint8_t, kBitmapStoreSize> bitmaps{};
    std::size_t bitmapBytes = 0;
};

GlyphCache cache;
std::size_t current = 0;

/// Never destroyed: another thread may still be drawing while the process exits.
FontSlots& slots()
{
    static auto* const instance = new FontSlots;
    return *instance;
}

void flushCache()
{
    for (GlyphTable& table : cache.tables)
        table.fill({});
    cache.bitmapBytes = 0;
}

std::span<std::uint8_t> takeBitmap(std::size_t size)
{
    if (size > cache.bitmaps.size() - cache.bitmapBytes)
        flushCache();
    cache.bitmapBytes += size;
    return std::span(cache.bitmaps).subspan(cache.bitmapBytes - size, size);
}

[[gnu::noinline]] void renderInto(CachedGlyph& place, char32_t codePoint)
{
    const FontSlot& slot = slots()[current];
    Glyph glyph = FNT_scaleGlyph(slot, codePoint, kBitmapStoreSize);
    if (glyph.width > 0 && glyph.rows > 0) {
        const auto bitmap = takeBitmap(static_cast<std::size_t>(glyph.width) * glyph.rows);
        FNT_copyCoverage(slot, bitmap);
        glyph.bitmap = bitmap.data();
    }
    place = {glyph, codePoint + 1};
}

/// Text carries & < > as escape bytes and a blank as a tab; they are drawn, and so measured, as what they stand for.
char32_t shownCharacter(char32_t codePoint)
{
    if (codePoint >= ' ')
        return codePoint;
    return codePoint == '\t' ? ' ' : static_cast<unsigned char>(GUI_unescapeChar(static_cast<char>(codePoint)));
}

/// All five sizes change together or not at all, so that a bad file never leaves the screen without text.
bool installAllSizes(std::vector<std::uint8_t> data)
{
    const auto font = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
    FontSlots fresh;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        fresh[i] = {font, kEmSizes[i].across, kEmSizes[i].down, nullptr};
        if (!T2K_InstallFont(fresh[i]))
            return false;
    }
    slots().swap(fresh);
    return true;
}

}  // namespace

void T2K_Init()
{
    FNT_startEngine();
    slots() = {};
    flushCache();
    T2K_SelectFont(FontId::Normal);
}

int FNT_loadFontFile(const char* path)
{
    std::vector<std::uint8_t> font;
    const ContainerResult result = FNT_loadContainer(path, font);
    if (result != ContainerResult::Loaded) {
        plat_log(LOG_INFO, "Load %s fail:%d\n", path, kSecondBuild ? 1 : static_cast<int>(result));
        return -1;
    }
    if (!installAllSizes(std::move(font)))
        return -1;
    flushCache();
    T2K_SelectFont(FontId::Normal);
    return 0;
}

void T2K_SelectFont(FontId font)
{
    if (static_cast<int>(font) < kFontCount)
        current = static_cast<std::size_t>(font);
}

FontId FNT_currentFont()
{
    return static_cast<FontId>(current);
}

const Glyph& FNT_renderGlyph(char32_t codePoint)
{
    codePoint = shownCharacter(codePoint);
    CachedGlyph& place =
        cache.tables[current][codePoint < kAsciiPlaces ? codePoint : kAsciiPlaces + codePoint % kOtherPlaces];
    if (place.key != codePoint + 1) [[unlikely]]
        renderInto(place, codePoint);
    return place.glyph;
}

int FNT_glyphAdvance(char32_t codePoint)
{
    return FNT_renderGlyph(codePoint).advance;
}

void T2K_FreeMem()
{
    cache.tables[current].fill({});
}
