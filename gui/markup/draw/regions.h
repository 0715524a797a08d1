// The off-screen surfaces, the regions that painters draw through, and the composition of the layers into the screen.
//
// Only the thread that owns the screen draws and composes.
#pragma once

#include "gui/markup/draw/colours.h"
#include "gui/markup/draw/screen.h"

#include <array>

/// A screenful of pixels, row after row.
struct DrawSurface {
    std::array<Pixel, kScreenPixels> pixels{};

    Pixel* at(int x, int y) { return pixels.data() + (y * kScreenWidth + x); }
    const Pixel* at(int x, int y) const { return pixels.data() + (y * kScreenWidth + x); }
};

/// The eight regions. A layer (List, PopUp, Panel, Title) is hidden by giving it no width or no height.
enum class RegionId {
    Screen,      ///< 0: the composition's target
    Background,  ///< 1: status line, title bar, background lines and prompt line
    List,        ///< 2: the main list; shown by moving its right edge
    SoftKeys,    ///< 3: the soft-key row
    Base,        ///< 4: all of the surface that Background and SoftKeys draw on
    PopUp,       ///< 5: the soft-key menu; shown by moving its top edge
    Panel,       ///< 6: the line-menu column; shown by moving its left edge
    Title,       ///< 7: the main list's title; shown by moving its left edge
};

/// A box of a surface. The bounds are screen coordinates; what is drawn through the region counts from left and top.
struct RegionRecord {
    DrawSurface* surface = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int penX = 0;         ///< where the next glyph goes
    int lineY = 0;        ///< the top of the text line being drawn
    int justifyEdge = 0;  ///< where right-justified text ends
};

/// Columns x0 to x1 - 1 of rows y0 to y1 - 1.
struct Rect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const Rect&) const = default;
};

/// The width of the line-menu column when it is folded to its icons, and when it is open.
constexpr int kNarrowPanelWidth = 20;
constexpr int kWidePanelWidth = 98;

/// Clears the surfaces and gives the regions their first bounds, with every layer hidden.
void GUI_createSurfaces();

/// One of the eight regions.
RegionRecord& WIN_getRegion(RegionId id);

/// right - left + 1.
inline int WIN_regionWidth(const RegionRecord& region)
{
    return region.right - region.left + 1;
}

/// Whether the main list's layer is part of the composition.
bool WIN_isListLayerShown();

/// Writes a layer's box into the same place of the target. The target keeps `weight` / 256 of what it had.
void WIN_blendLayer(const RegionRecord& layer, const RegionRecord& target, int weight);

/// Composes the layers into the screen surface and copies that to the frame buffer.
void WIN_composeScreen();

/// The composed screen.
const DrawSurface& WIN_screenSurface();

/// Copies the composed screen between two compositions. May be called from any thread.
void WIN_copyScreen(DrawSurface& copy);
