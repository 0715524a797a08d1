/*
 * Copies the box under a control out of its region and puts it back later. The place comes from
 * the control both times, so it must not move between the two calls; the size comes from the save.
 */
#include "gui/markup/controls/backdrop.h"

#include "gui/markup/draw/primitives.h"

void WIN_saveBackdrop(Backdrop& backdrop, const ControlInstance& control, int width, int rows)
{
    // Limits the buffer to one screenful, however large the picture is.
    backdrop.width = std::min(width, kScreenWidth);
    backdrop.rows = std::min(rows, kScreenHeight);
    backdrop.pixels.resize(static_cast<std::size_t>(backdrop.width) * backdrop.rows);
    WIN_copyRectOut(control.x, control.y, backdrop.pixels, backdrop.rows, backdrop.width, *control.region);
}

void WIN_restoreBackdrop(const Backdrop& backdrop, const ControlInstance& control)
{
    WIN_drawBitmap2Colour(control.x, control.y, control.foreground,
                          reinterpret_cast<const std::uint8_t*>(backdrop.pixels.data()), backdrop.rows, backdrop.width,
                          BitmapMode::Pixels, *control.region);
}
