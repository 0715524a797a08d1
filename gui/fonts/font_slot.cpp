#include "gui/fonts/font_slot.h"

#include "platform/platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include <algorithm>
#include <syslog.h>

namespace {

constexpr FT_Fixed kSingleAxisCoordinate = 0x10CCC;  // 1.05
constexpr int kSubpixelBits = 6;

FT_Library engine = nullptr;

/// A variable font with one axis is drawn slightly heavier than its nominal design.
void setSingleAxis(FT_Face face)
{
    FT_MM_Var* axes = nullptr;
    if (!FT_HAS_MULTIPLE_MASTERS(face) || FT_Get_MM_Var(face, &axes) != 0)
        return;
    FT_Fixed coordinate = kSingleAxisCoordinate;
    if (axes->num_axis == 1)
        FT_Set_Var_Design_Coordinates(face, 1, &coordinate);
    FT_Done_MM_Var(engine, axes);
}

/// Loading presets the bitmap's size, so that an absurd outline is refused before memory is taken for it.
FT_Error render(FT_Face face, FT_UInt index, std::size_t maxPixels)
{
    if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP))
        return error;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const auto isTooLarge = [&] { return std::uint64_t{bitmap.width} * bitmap.rows > maxPixels; };
    if (isTooLarge())
        return FT_Err_Raster_Overflow;
    if (const FT_Error error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
        return error;
    return isTooLarge() || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY ? FT_Err_Raster_Overflow : FT_Err_Ok;
}

std::int16_t narrow(long value)
{
    return static_cast<std::int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

void ScalerRelease::operator()(FT_FaceRec_* scaler) const
{
    FT_Done_Face(scaler);
}

void FNT_startEngine()
{
    if (!engine && FT_Init_FreeType(&engine) != 0)
        engine = nullptr;
}

bool T2K_InstallFont(FontSlot& slot)
{
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(engine, slot.font->data(), static_cast<FT_Long>(slot.font->size()), 0, &face) == 0)
        slot.scaler.reset(face);
    if (!face || !FT_IS_SFNT(face) || !FT_IS_SCALABLE(face) ||
        FT_Set_Pixel_Sizes(face, slot.pixelsAcross, slot.pixelsDown) != 0) {
        plat_log(LOG_ERR, "Failed to recognise Font type\n");
        T2K_UninstallFont(slot);
        return false;
    }
    setSingleAxis(face);
    return true;
}

void T2K_UninstallFont(FontSlot& slot)
{
    slot.scaler.reset();
}

Glyph FNT_scaleGlyph(const FontSlot& slot, char32_t codePoint, std::size_t maxPixels)
{
    FT_Face face = slot.scaler.get();
    if (!face)
        return {};
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (const FT_Error error = render(face, index, maxPixels)) {
        plat_log(LOG_INFO, "Failed T2K_RenderGlyph() [%d]!\n", error);
        return {};
    }
    const FT_GlyphSlotRec& scaled = *face->glyph;
    Glyph glyph = {.advance = narrow(std::max<FT_Pos>(scaled.advance.x, 0) >> kSubpixelBits)};
    // A stray line feed or the like should not show as the box of a missing letter.
    if (index == 0 && codePoint < ' ')
        return glyph;
    glyph.width = glyph.bytesPerRow = narrow(static_cast<long>(scaled.bitmap.width));
    glyph.rows = narrow(static_cast<long>(scaled.bitmap.rows));
    glyph.left = narrow(scaled.bitmap_left);
    glyph.top = narrow(scaled.bitmap_top);
    return glyph;
}

void FNT_copyCoverage(const FontSlot& slot, std::span<std::uint8_t> bitmap)
{
    const FT_Bitmap& source = slot.scaler->glyph->bitmap;
    const unsigned char* row = source.buffer;
    for (; !bitmap.empty(); bitmap = bitmap.subspan(source.width), row += source.pitch) {
        std::transform(row, row + source.width, bitmap.begin(), [](int grey) {
            return static_cast<std::uint8_t>((grey * kFullInk + UINT8_MAX / 2) / UINT8_MAX);
        });
    }
}
