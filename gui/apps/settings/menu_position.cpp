#include "gui/apps/settings/menu_position.h"

#include "gui/markup/browser.h"
#include "gui/markup/windows/main_list.h"

#include <array>

namespace {

struct MenuPositionStack {
    std::array<std::uint8_t, 32> lines;
    std::size_t count;
} stack;

}  // namespace

void SET_pushMenuPos()
{
    const int line = WIN_listHighlight();
    if (line > 0 && stack.count < stack.lines.size())
        stack.lines[stack.count++] = static_cast<std::uint8_t>(line);
}

void SET_popMenuPos()
{
    if (stack.count > 0)
        GUI_postMenuPosition(stack.lines[--stack.count]);
}

void SET_dropMenuPos()
{
    if (stack.count > 0)
        --stack.count;
}

void SET_posStackReset()
{
    stack.count = 0;
}
