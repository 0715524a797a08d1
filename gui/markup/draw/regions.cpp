/*
 * Holds the surfaces that painters draw on and the records that say which part of each is shown,
 * and composes them into the screen surface. A layer lies at the same coordinates on its own
 * surface as on the screen, so composing copies boxes in place. WIN_composeScreen works from the
 * base upwards, and each later layer covers or blends with what is already there. The mutex guards
 * the screen's pixels, not the region records.
 */
#include "gui/markup/draw/regions.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int kRegionCount = 8;
constexpr int kFullWeight = 256;

/// How much of a layer shows, in 256ths, in each line of its soft edge from the outside in.
constexpr std::array<int, 6> kEdgeFade = {4, 11, 23, 39, 57, 82};
constexpr int kFadeColumns = kEdgeFade.size();
// The top edge uses only the outer four of the six fade steps.
constexpr int kPopUpFadeRows = 4;

struct Surfaces {
    DrawSurface screen, base, list, popUp, panel, title;
};
Surfaces surfaces;
// Not recursive: code that runs while it is held must not call WIN_copyScreen.
std::mutex screenMutex;  // lets another thread copy the screen surface between two compositions

constexpr RegionRecord region(DrawSurface& surface, Rect bounds)
{
    return {&surface, bounds.x0, bounds.y0, bounds.x1, bounds.y1, 0, 0, kScreenWidth + 1};
}

/// In the order of RegionId.
constexpr std::array<RegionRecord, kRegionCount> kFirstRegions = {
    region(surfaces.screen, {0, 0, 176, 220}),   region(surfaces.base, {0, 0, 176, 200}),
    region(surfaces.list, {0, 43, 0, 183}),      region(surfaces.base, {0, 200, 176, 220}),
    region(surfaces.base, {0, 0, 176, 220}),     region(surfaces.popUp, {93, 200, 176, 200}),
    region(surfaces.panel, {176, 43, 176, 183}), region(surfaces.title, {176, 23, 176, 43}),
};
// The list, pop-up, panel and title start without width or height, so they stay hidden until their
// records are changed through WIN_getRegion.
constinit std::array<RegionRecord, kRegionCount> regions = kFirstRegions;

void blendRow(Pixel* target, const Pixel* layer, int count, int weight)
{
    for (int i = 0; i < count; ++i)
        target[i] = scalePixel(layer[i], kFullWeight - weight) + scalePixel(target[i], weight);
}

/// Puts a box of a layer's surface on the screen, of which `weight` / 256 stays.
void composeBox(const RegionRecord& layer, Rect box, int weight = 0)
{
    // A temporary record with other bounds on the same surface lets WIN_blendLayer do the
    // clipping.
    WIN_blendLayer(region(*layer.surface, box), WIN_getRegion(RegionId::Screen), weight);
}

void composeLayer(const RegionRecord& layer)
{
    WIN_blendLayer(layer, WIN_getRegion(RegionId::Screen), 0);
}

int fadeWeight(int line)
{
    // Turns the layer's share into the share of the screen that stays: 252 for the outermost line,
    // 174 for the innermost.
    return kFullWeight - kEdgeFade[line];
}

/// Beside a narrow list the base shows, and not whatever the last composition left there.
void composeBaseAndList()
{
    const RegionRecord& base = WIN_getRegion(RegionId::Base);
    if (!WIN_isListLayerShown())
        return composeLayer(base);
    const RegionRecord& list = WIN_getRegion(RegionId::List);
    // The base is copied in strips around the list, so the part that the list covers is not drawn
    // first.
    composeBox(base, {base.left, base.top, base.right, list.top});
    composeLayer(list);
    composeBox(base, {list.right, list.top, base.right, list.bottom});
    composeBox(base, {base.left, list.bottom, base.right, base.bottom});
}

void composePanel(const RegionRecord& panel)
{
    if (panel.right - panel.left == kWidePanelWidth) {
        // The columns run from left - 5 to left, and the panel itself then covers the last one.
        // The others are read from the panel's surface outside its bounds.
        for (int i = 0, x = panel.left - kFadeColumns + 1; i < kFadeColumns; ++i, ++x)
            composeBox(panel, {x, panel.top, x + 1, panel.bottom}, fadeWeight(i));
    }
    composeLayer(panel);
}

/// The soft edges along the top and the left side meet in a mitre.
void composePopUp(const RegionRecord& popUp)
{
    // The fade rows are counted from the top edge alone and would show even for a closed pop-up.
    if (popUp.top >= popUp.bottom)
        return;
    for (int i = 0; i < kPopUpFadeRows; ++i)
        composeBox(popUp, {popUp.left + i, popUp.top + i, popUp.right, popUp.top + i + 1}, fadeWeight(i));
    for (int i = 0; i < kFadeColumns; ++i) {
        // Column 0 starts one row down, and columns 3 to 5 start four rows down, just below the
        // rows already faded there, so no pixel is blended twice.
        const int top = popUp.top + std::min(i + 1, kPopUpFadeRows);
        composeBox(popUp, {popUp.left + i, top, popUp.left + i + 1, popUp.bottom}, fadeWeight(i));
    }
    composeBox(popUp, {popUp.left + kFadeColumns, popUp.top + kPopUpFadeRows, popUp.right, popUp.bottom});
}

}  // namespace

void GUI_createSurfaces()
{
    const std::lock_guard lock(screenMutex);
    regions = kFirstRegions;
    // Several records share the base surface, which is therefore cleared more than once, without
    // harm.
    for (const RegionRecord& each : regions)
        each.surface->pixels.fill(0);
}

RegionRecord& WIN_getRegion(RegionId id)
{
    // Callers change the record in place. The reference stays valid, but GUI_createSurfaces resets
    // what it refers to.
    return regions[static_cast<std::size_t>(id)];
}

bool WIN_isListLayerShown()
{
    const RegionRecord& list = WIN_getRegion(RegionId::List);
    return list.right > list.left;
}

void WIN_blendLayer(const RegionRecord& layer, const RegionRecord& target, int weight)
{
    const int left = std::max(layer.left, 0);
    const int top = std::max(layer.top, 0);
    // Only the right and bottom edges of the target limit the box; its left and top are not
    // consulted.
    const int width = std::min({layer.right, target.right, kScreenWidth}) - left;
    const int rows = std::min({layer.bottom, target.bottom, kScreenHeight}) - top;
    if (width <= 0 || rows <= 0)
        return;
    const Pixel* from = layer.surface->at(left, top);
    Pixel* to = target.surface->at(left, top);
    for (int offset = 0; offset < rows * kScreenWidth; offset += kScreenWidth) {
        // With nothing of the target staying, a plain copy will do. The two surfaces must differ,
        // since memcpy allows no overlap.
        if (weight == 0)
            std::memcpy(to + offset, from + offset, width * sizeof(Pixel));
        else
            blendRow(to + offset, from + offset, width, weight);
    }
}

void WIN_composeScreen()
{
    {
        // The base is composed anew each time, so soft edges blend with fresh pixels and do not
        // build up. The lock ends before the flush, and a copy need not wait for that.
        const std::lock_guard lock(screenMutex);
        composeBaseAndList();
        composeLayer(WIN_getRegion(RegionId::Title));
        composePanel(WIN_getRegion(RegionId::Panel));
        composePopUp(WIN_getRegion(RegionId::PopUp));
    }
    GUI_flushScreen();
}

const DrawSurface& WIN_screenSurface()
{
    // Returned without the lock; a thread other than the composing one should use WIN_copyScreen.
    return surfaces.screen;
}

void WIN_copyScreen(DrawSurface& copy)
{
    const std::lock_guard lock(screenMutex);
    copy = surfaces.screen;
}
