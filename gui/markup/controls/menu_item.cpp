// The menu-item control: one line of a main-list item. The id is the item's index and the sub-id the line.
//
// It draws in the colours of the row that placed it, which the list makes white where it highlights.
#include "gui/markup/controls/control_types.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/main_list.h"

#include <charconv>

namespace {

constexpr int kTextColumn = 19;
constexpr int kPanelMargin = 2;  // keeps the text off the screen's edge

void drawAt(const ControlInstance& control, std::string_view text, int x)
{
    WIN_drawText(text, control.foreground, control.background, x, control.y, *control.region);
}

void drawNumber(const ControlInstance& control)
{
    char digits[sizeof "256"];
    drawAt(control, {std::begin(digits), std::to_chars(std::begin(digits), std::end(digits), control.id + 1).ptr},
           control.x);
}

std::string_view lineOf(std::string_view text, int number)
{
    for (; number > 0; --number)
        INL_takeLine(text);
    return INL_takeLine(text);
}

/// A line of the panel keeps its end, where the line's icon is. The folded panel has room for that alone.
void drawInPanel(const ControlInstance& control, std::string_view text, bool numbered)
{
    const int end = WIN_panelWidth() - kPanelMargin;
    const bool folded = WIN_panelWidth() == kNarrowPanelWidth;
    int start = folded ? 0 : control.x;
    if (numbered && (!folded || WIN_fittingTail(text, end).empty())) {
        drawNumber(control);
        start = control.region->penX;
    }
    const bool dots = !folded && WIN_peekTextWidth(text) > end - start;
    const int dotsWidth = dots ? WIN_textWidth(kLeadingDots) : 0;
    const std::string_view tail = WIN_fittingTail(text, end - start - dotsWidth);
    const int x = end - WIN_peekTextWidth(tail);
    if (dots)
        drawAt(control, kLeadingDots, x - dotsWidth);
    drawAt(control, tail, x);
}

}  // namespace

void WIN_menuItemCreate(ControlInstance& /*control*/) {}

void WIN_menuItemReset(ControlInstance& /*control*/) {}

void WIN_menuItemDraw(ControlInstance& control)
{
    const ListItem* item = WIN_listItem(control.id);
    if (!item)
        return;
    const ScopedFont font(FontId::Normal);
    const bool hasNumberColumn = !(item->flags & ItemFlag::kReadOnly);
    const bool numbered = hasNumberColumn && control.subId == 0;
    const std::string_view line = lineOf(item->text, control.subId);
    if (WIN_isPanelItem(control.id))
        return drawInPanel(control, line, numbered);
    if (numbered)
        drawNumber(control);
    drawAt(control, line, control.x + (hasNumberColumn ? kTextColumn : 0));
}

bool WIN_menuItemEvent(ControlInstance& /*control*/, int /*kind*/, std::uint32_t /*data*/)
{
    return false;
}

void WIN_menuItemDestroy(ControlInstance& /*control*/) {}

int WIN_menuItemMeasure(int /*id*/, int /*subId*/)
{
    return WIN_mainList().textWidth;
}
