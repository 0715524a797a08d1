/*
 * Finds a text by drawing it with the telephone's own font code and sliding the resulting shape
 * over the screen. findText() reduces the screen to brightness once; then, for each font size,
 * shapeOf() picks points of ink and paper from what coverageOf() drew, and matchAt() tests them at
 * each place where the shape fits. No colour has to be known, since all ink need only be lighter,
 * or all of it darker, than all paper.
 */
#include "tests/support/phone_text.h"

#include "gui/fonts/font_driver.h"
#include "lib5183/text_conversion.h"
#include "platform/devices.h"

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

namespace {

/// All ink must differ from all paper by this much brightness, of 255.
constexpr int kContrast = 8;

/// A pixel that the text surely covers, or surely leaves alone, relative to the start of its baseline.
struct Sample {
    int x, y;
    bool ink;
};

struct Shape {
    std::vector<Sample> samples;
    int left = 0, right = 0, top = 0, bottom = 0;
};

void loadFont()
{
    // Runs once, at the first search. A failure is remembered as well, so every later search
    // throws without another try.
    static const bool loaded = (T2K_Init(), FNT_loadFontFile(kDefaultFontPath) == 0);
    if (!loaded)
        throw std::runtime_error("cannot load the telephone's font");
}

std::map<std::pair<int, int>, int> coverageOf(const std::string& text)
{
    std::map<std::pair<int, int>, int> coverage;
    int pen = 0;
    for (const char* next = text.c_str(); *next;) {
        std::uint32_t codePoint = 0;
        next += GUI_decodeUTF8(&codePoint, next);
        const Glyph& glyph = FNT_renderGlyph(codePoint);
        // Rows count downwards from the baseline, so y is negative above it. A glyph without a
        // bitmap only moves the pen. Untouched pixels get no entry, which is how shapeOf() knows
        // paper.
        for (int i = 0; glyph.bitmap && i < glyph.rows * glyph.width; ++i)
            if (glyph.bitmap[i] != 0)
                coverage[{pen + glyph.left + i % glyph.width, i / glyph.width - glyph.top}] += glyph.bitmap[i];
        pen += glyph.advance;
    }
    return coverage;
}

Shape shapeOf(const std::string& text)
{
    const auto coverage = coverageOf(text);
    Shape shape = {{}, INT16_MAX, INT16_MIN, INT16_MAX, INT16_MIN};
    for (const auto& [place, amount] : coverage) {
        // Faint edge pixels become neither ink nor paper, because their brightness lies between
        // the two.
        if (amount < kFullInk / 2)
            continue;
        shape.samples.push_back({place.first, place.second, true});
        shape.left = std::min(shape.left, place.first);
        shape.right = std::max(shape.right, place.first);
        shape.top = std::min(shape.top, place.second);
        shape.bottom = std::max(shape.bottom, place.second);
    }
    for (int y = shape.top; y <= shape.bottom; ++y)
        for (int x = shape.left; x <= shape.right; ++x)
            if (!coverage.contains({x, y}))
                shape.samples.push_back({x, y, false});
    // Mixed, so that a wrong place is given up after a few samples.
    std::ranges::shuffle(shape.samples, std::minstd_rand());
    return shape;
}

/// 1 for light ink at a place, -1 for dark ink, 0 when the shape is not there.
int matchAt(const std::vector<int>& brightness, const Shape& shape, int x, int y)
{
    int inkLow = INT16_MAX, inkHigh = INT16_MIN, paperLow = INT16_MAX, paperHigh = INT16_MIN;
    for (const Sample& sample : shape.samples) {
        const int value = brightness[(y + sample.y) * kDisplayWidth + x + sample.x];
        int& low = sample.ink ? inkLow : paperLow;
        int& high = sample.ink ? inkHigh : paperHigh;
        low = std::min(low, value);
        high = std::max(high, value);
        // Gives up once neither light nor dark ink is possible. Ink from 200 to 210 over paper
        // from 40 to 195 fails, as 200 is below 203; with paper up to 190 it passes as light.
        if (inkLow < paperHigh + kContrast && inkHigh > paperLow - kContrast)
            return 0;
    }
    return inkLow > paperHigh ? 1 : -1;
}

}  // namespace

std::vector<ShownText> findText(const Screen& screen, std::string_view text)
{
    loadFont();
    std::vector<int> brightness;
    for (const std::uint16_t pixel : screen) {
        const Rgb colour = SIM_toRgb(pixel);
        brightness.push_back((3 * colour.red + 6 * colour.green + colour.blue) / 10);
    }

    std::vector<ShownText> found;
    for (int font = 0; font < kFontCount; ++font) {
        const ScopedFont size(static_cast<FontId>(font));
        const Shape shape = shapeOf(std::string(text));
        // The bounds keep every sample on the screen: with top -12 and bottom 3, y runs from 12 to
        // kDisplayHeight - 4. A text without ink has no samples and is never found.
        for (int y = -shape.top; !shape.samples.empty() && y + shape.bottom < kDisplayHeight; ++y)
            for (int x = -shape.left; x + shape.right < kDisplayWidth; ++x)
                if (const int match = matchAt(brightness, shape, x, y))
                    found.push_back({x, y, match > 0});
    }
    return found;
}
