// The font driver: one TrueType font, installed at five sizes, rendered through a glyph cache.
//
// One size is current for the whole process; whoever changes it puts it back (see ScopedFont). Only the thread that
// owns the screen calls the driver.
#pragma once

#include <cstdint>

/// The five sizes, by their number in markup (`<font code="n">`), with horizontal x vertical pixels per em.
enum class FontId : std::uint8_t {
    Normal = 0,   ///< 12 x 14: lists and titles
    Large = 1,    ///< 22 x 32: tall edit fields
    Status = 2,   ///< 13 x 15: the background window and the clock
    Prompt = 3,   ///< 11 x 12: the prompt line
    SoftKey = 4,  ///< 12 x 13: soft keys and their menu
};
constexpr int kFontCount = 5;

constexpr const char* kDefaultFontPath = "/usr/share/graphics/default.font";
constexpr const char* kLocaleFontPath = "/etc/5183-font.dat";

/// The coverage byte of a fully inked pixel.
constexpr int kFullInk = 126;

/// A rendered character.
struct Glyph {
    const std::uint8_t* bitmap = nullptr;  ///< coverage 0 to kFullInk; null for blanks; valid until the next render
    std::int16_t width = 0;
    std::int16_t rows = 0;
    std::int16_t bytesPerRow = 0;  ///< equals `width` for a grey bitmap; otherwise the bitmap has one bit a pixel
    std::int16_t left = 0;         ///< columns from the pen to the bitmap
    std::int16_t top = 0;          ///< rows above the baseline
    std::int16_t advance = 0;
};

/// Starts the font engine with no font, an empty glyph cache and the normal size selected.
void T2K_Init();

/// Installs a container's font in all five sizes and selects FontId::Normal. Returns 0, or -1 with the old font kept.
int FNT_loadFontFile(const char* path);

/// Makes a size current. A number that names none is ignored.
void T2K_SelectFont(FontId font);

/// The current size.
FontId FNT_currentFont();

/// Renders a character in the current size; an empty glyph when there is no font or it cannot be rendered. The escape
/// bytes of & < > (gui/runtime/href.h) and the tab render as those characters and a blank.
const Glyph& FNT_renderGlyph(char32_t codePoint);

/// How far a character of the current size moves the pen, as FNT_renderGlyph renders it.
int FNT_glyphAdvance(char32_t codePoint);

/// Drops what is cached for the current size.
void T2K_FreeMem();

/// Puts the current size back when the scope ends, optionally selecting another until then.
class ScopedFont {
public:
    ScopedFont() = default;
    explicit ScopedFont(FontId font) { T2K_SelectFont(font); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    ~ScopedFont() { T2K_SelectFont(saved_); }

private:
    FontId saved_ = FNT_currentFont();
};
