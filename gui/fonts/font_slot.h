// One size of the font inside the font engine. This is the only module that talks to FreeType.
#pragma once

#include "gui/fonts/font_driver.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct FT_FaceRec_;

/// Gives a scaler back to the engine.
struct ScalerRelease {
    void operator()(FT_FaceRec_* scaler) const;
};

/// A font at one size.
struct FontSlot {
    std::shared_ptr<const std::vector<std::uint8_t>> font;  ///< shared by all sizes; has to outlive the scaler
    int pixelsAcross = 0;                                   ///< per em
    int pixelsDown = 0;
    std::unique_ptr<FT_FaceRec_, ScalerRelease> scaler;
};

/// Starts the engine, once.
void FNT_startEngine();

/// Builds a slot's scaler from its font and size. False, and logged, when the data is not a usable TrueType font.
bool T2K_InstallFont(FontSlot& slot);

/// Frees a slot's scaler.
void T2K_UninstallFont(FontSlot& slot);

/// Scales a character and returns its measures, without a bitmap. One that needs more than `maxPixels`, or that the
/// engine fails on, is logged and comes back empty.
Glyph FNT_scaleGlyph(const FontSlot& slot, char32_t codePoint, std::size_t maxPixels);

/// Writes the coverage of the character just scaled into width x rows bytes.
void FNT_copyCoverage(const FontSlot& slot, std::span<std::uint8_t> bitmap);
