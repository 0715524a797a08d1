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

/// Also selects the font that the lines before it ended in, as the layout assumed when it broke them.
std::string_view seekLine(std::string_view text, int number)
{
    while (number > 0 && !text.empty()) {
        const TextUnit unit = INL_takeUnit(text);
        if (unit.code.kind() == InlineKind::Font)
            T2K_SelectFont(INL_fontOf(unit.code));
        number -= unit.character == '\n' ? 1 : 0;
    }
    return INL_takeLine(text);
}

/// The code of the first icon or picture in a text; empty when it has none.
std::string_view iconOf(std::string_view text)
{
    for (; !text.empty(); INL_takeUnit(text)) {
        const InlineKind kind = INL_firstUnit(text).code.kind();
        if (kind == InlineKind::Icon || kind == InlineKind::Picture)
            return textHead(text, kInlineCodeSize);
    }
    return {};
}

/// There is room for a line's icon or its number, and a few letters of its name would only mislead.
void drawInFoldedPanel(const ControlInstance& control, std::string_view text, bool numbered)
{
    const std::string_view icon = iconOf(text);
    if (icon.empty() && numbered)
        return drawNumber(control);
    const std::string_view shown = icon.empty() ? WIN_fittingTail(text, kNarrowPanelWidth) : icon;
    drawAt(control, shown, (kNarrowPanelWidth - WIN_peekTextWidth(shown)) / 2);
}

/// The text is right-justified, and keeps its end when it is too wide.
void drawInOpenPanel(const ControlInstance& control, std::string_view text, bool numbered)
{
    if (numbered)
        drawNumber(control);
    const int end = WIN_panelWidth() - kPanelMargin;
    const int room = end - (numbered ? control.region->penX : control.x);
    const int dotsWidth = WIN_peekTextWidth(text) > room ? WIN_textWidth(kLeadingDots) : 0;
    const std::string_view tail = WIN_fittingTail(text, room - dotsWidth);
    const int x = end - WIN_peekTextWidth(tail);
    if (dotsWidth > 0)
        drawAt(control, kLeadingDots, x - dotsWidth);
    drawAt(control, tail, x);
}

void drawInList(const ControlInstance& control, std::string_view text, bool numbered, bool indented)
{
    if (numbered)
        drawNumber(control);
    drawAt(control, text, control.x + (indented ? kTextColumn : 0));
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
    const std::string_view line = seekLine(item->text, control.subId);
    if (!WIN_isPanelItem(control.id) || WIN_panelWidth() == 0)
        drawInList(control, line, numbered, hasNumberColumn);
    else if (WIN_panelWidth() == kNarrowPanelWidth)
        drawInFoldedPanel(control, line, numbered);
    else
        drawInOpenPanel(control, line, numbered);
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
