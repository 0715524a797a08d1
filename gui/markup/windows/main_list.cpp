// The main list's data and its life from card to card.
#include "gui/markup/windows/main_list.h"

#include "gui/app_hooks.h"
#include "gui/markup/browser.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/timers.h"
#include "lib5183/call_block.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr int kPopUpFirstRowY = 3;
constexpr int kMultiLineRowLength = 13;
constexpr int kMultiLineRowLengthBesideMenu = 12;

ListWindowData mainList;
ListGeometry geometry;

void hideColumn(RegionId id)
{
    RegionRecord& region = WIN_getRegion(id);
    region.left = region.right;
}

/// Gives a reloaded card the selection it had.
void keepSelection(ListWindowData& list)
{
    const std::uint32_t hash = static_cast<std::uint32_t>(list.items.size()) +
                               (GUI_hashString(list.lines.front().view()) ^ GUI_hashString(list.title));
    if (!(list.flags & ListFlag::kKeepSelection) && hash != list.contentHash) {
        list.contentHash = hash;
        list.savedHighlight = list.savedTopLine = 0;
        return;
    }
    list.topLine = std::min(list.savedTopLine, std::max(list.lineCount - 1, 0));
    // A page of plain text has nothing to select: it keeps only its place.
    if (list.savedHighlight > 0 && !(list.flags & ListFlag::kPlainText))
        WIN_selectListItem(std::min(list.savedHighlight, WIN_listItemCount()) - 1);
}

/// Whether an empty list gives way to the home picture. In a call or between two screens it stays, so as not to blink.
bool mayHideList()
{
    if (!SIG3_getRegisterOk())
        return true;
    return !SET_isSuspended() && !SKC_isSuspended() && (getCurrentCallState() == CALL_STATE_IDLE || !getBasicView());
}

/// Shows or hides the list's layer before a redraw.
void fitLayer(const ListWindowData& list)
{
    RegionRecord& region = WIN_getRegion(RegionId::List);
    int right = list.textWidth - (list.lineMenu == LineMenu::None ? 0 : kNarrowPanelWidth);
    if (list.lines.empty() && list.title.empty())
        right = region.right == 0 || mayHideList() ? 0 : list.textWidth;
    if (std::exchange(region.right, right) == right)
        return;
    WIN_closeSoftKeyMenu();
    GUI_markDirty(WindowId::MainList);
}

}  // namespace

ListWindowData& WIN_mainList()
{
    return mainList;
}

int WIN_listItemCount()
{
    return static_cast<int>(mainList.items.size());
}

ListItem* WIN_listItem(int index)
{
    return index >= 0 && index < WIN_listItemCount() ? mainList.items[static_cast<std::size_t>(index)].get() : nullptr;
}

ListItem* WIN_highlightedItem()
{
    return WIN_listItem(mainList.highlight - 1);
}

int WIN_listHighlight()
{
    return mainList.highlight;
}

bool WIN_isPanelItem(int index)
{
    return mainList.lineItems && index >= mainList.lineItems->firstItem;
}

int WIN_panelWidth()
{
    if (mainList.lineMenu == LineMenu::None)
        return 0;
    return mainList.lineMenu == LineMenu::Icon ? kNarrowPanelWidth : kWidePanelWidth;
}

int WIN_multiLineRowLength()
{
    return mainList.lineMenu == LineMenu::None ? kMultiLineRowLength : kMultiLineRowLengthBesideMenu;
}

int WIN_multiLineRows(const ListItem& item)
{
    return (static_cast<int>(item.value.size()) - 1) / WIN_multiLineRowLength() + 1;
}

int WIN_visibleLines()
{
    return geometry.visibleLines;
}

ListGeometry WIN_listGeometry()
{
    return {geometry.visibleLines, WIN_textLineHeight(), geometry.firstBackgroundLineHeight};
}

void WIN_setDefaultListGeometry(const ListGeometry& measures)
{
    geometry = measures;
    WIN_setTextLineHeight(measures.lineHeight);
}

void WIN_resetLineHeight()
{
    WIN_setTextLineHeight(kTextLineHeight);
}

int WIN_snapToLine(int row, const RegionRecord& region)
{
    const int first = &region == &WIN_getRegion(RegionId::PopUp) ? kPopUpFirstRowY : geometry.firstBackgroundLineHeight;
    return row < first ? 0 : row - (row - first) % WIN_textLineHeight();
}

void WIN_selectListItem(int index)
{
    const ListItem* item = WIN_listItem(index);
    const int firstLine = item ? item->firstLine : index;
    const int lastLine = item ? item->lastLine : index;
    mainList.highlight = index + 1;
    mainList.selected = index;
    if (!WIN_isPanelItem(index))
        mainList.topLine = std::min(std::max(mainList.topLine, lastLine - WIN_visibleLines() + 1), firstLine);
}

void WIN_moveListTo(int position)
{
    const int rows = mainList.lineItems ? WIN_listItemCount() - mainList.lineItems->firstItem : 0;
    mainList.menuPosition = std::max(std::min(position / kMenuPositionUnit, rows - 1), 0);
    mainList.highlight = 0;
    if (!mainList.items.empty())
        WIN_selectListItem(std::clamp(position % kMenuPositionUnit, 1, WIN_listItemCount()) - 1);
}

int WIN_listScrollOffset(const ListWindowData& list)
{
    const auto tall = std::ranges::find_if(
        list.items, [](const ListItemPtr& item) { return item && item->flags & ItemFlag::kMultiLine; });
    const ListItem* highlighted = WIN_highlightedItem();
    if (tall == list.items.end() || !highlighted || highlighted->firstLine < (*tall)->firstLine)
        return 0;

    // By the field's extra rows: the lowest visible row at which the field, and an item after it, still show whole.
    constexpr int kLowestFieldRow[] = {5, 4, 2};
    constexpr int kLowestLaterRow[] = {5, 4, 1};
    constexpr int kLaterRowAfterScroll[] = {3, 3, 2};
    const int extra = std::min(WIN_multiLineRows(**tall) - 1, 2);
    if (highlighted == tall->get())
        return std::max(highlighted->firstLine - list.topLine - kLowestFieldRow[extra], 0);
    const int row = highlighted->lastLine - list.topLine;
    return row > kLowestLaterRow[extra] ? row - kLaterRowAfterScroll[extra] : 0;
}

void WIN_announceHighlight()
{
    if (const ListItem* item = WIN_highlightedItem())
        WIN_postHighlight(*item);
    else if (!mainList.highlightHref.empty())
        GUI_postHref(WIN_window(WindowId::MainList).owner, mainList.highlightHref);
}

void WIN_initMainList(WindowRecord& window)
{
    window.reset = WIN_resetMainList;
    window.cardLoaded = WIN_mainListCardLoaded;
    window.draw = WIN_drawMainList;
    window.key = WIN_mainListKey;
    GUI_registerDispatcher(WIN_mainListDispatcher);
    window.reset(window);
}

void WIN_resetMainList(WindowRecord& window)
{
    window.refresh = window.changed = true;
    WIN_destroyControls(window.controls);  // Before the items that they refer to.

    const bool hadChoice = mainList.items.size() > 1;
    ListWindowData fresh;
    fresh.savedHighlight = hadChoice ? mainList.highlight : 1;
    fresh.savedTopLine = hadChoice ? mainList.topLine : 0;
    fresh.contentHash = mainList.contentHash;
    fresh.textWidth = mainList.textWidth;
    mainList = std::move(fresh);
    hideColumn(RegionId::Panel);
    hideColumn(RegionId::Title);
}

void WIN_mainListCardLoaded(WindowRecord& window)
{
    if (!std::exchange(window.refresh, false))
        return;
    if (!mainList.lines.empty() && mainList.items.size() > 1)
        keepSelection(mainList);
    const ListItem* first = WIN_listItem(0);
    if (mainList.highlight == 0 && mainList.topLine == 0 && first && first->firstLine < WIN_visibleLines())
        mainList.highlight = 1;
    WIN_announceHighlight();
}

bool WIN_mainListKey(WindowRecord& /*window*/, int code, int /*data*/)
{
    if (code == GUI_MSG_TENTH_TICK) {
        WIN_tickTypedNumber();
    } else if (code == GUI_MSG_REDRAW) {
        fitLayer(mainList);
        if (mainList.digitCountdown > 0)
            GUI_startTicker(GUI_MSG_TENTH_TICK);  // The reset of another window may have stopped it.
    }
    return false;
}
