// How the main list answers the navigation keys, the digits and the select key.
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/browser.h"
#include "gui/markup/controls/edit_field.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/windows/main_list.h"
#include "gui/runtime/timers.h"
#include "lib5183/call_block.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr std::string_view kMenuPositionPrefix = "MENU_POS_";
constexpr int kSecondDigitWait = 7;  // Tenths of a second.

/// The items and lines outside the line menu.
int scrollingItems(const ListWindowData& list)
{
    return list.lineItems ? list.lineItems->firstItem : WIN_listItemCount();
}

int scrollingLines(const ListWindowData& list)
{
    return list.lineItems ? list.lineItems->firstLine : list.lineCount;
}

/// Scrolls one line where it can, and drops a highlight that has left the screen.
void scroll(ListWindowData& list, int step)
{
    if (step < 0 ? list.topLine > 0 : list.topLine < scrollingLines(list) - WIN_visibleLines())
        list.topLine += step;
    const ListItem* item = WIN_highlightedItem();
    if (item && !WIN_isPanelItem(list.selected) &&
        (item->lastLine < list.topLine || item->firstLine >= list.topLine + WIN_visibleLines())) {
        list.highlight = 0;
        WIN_announceHighlight();
    }
}

/// Whether the near end of an item shows once the list has scrolled one line towards it.
bool isWithinReach(const ListWindowData& list, const ListItem& item, int step)
{
    const int row = (step < 0 ? item.lastLine : item.firstLine) - (list.topLine + step);
    return row >= 0 && row < WIN_visibleLines();
}

/// The item that a step leads to: the next one or, without a highlight, the first that it meets on screen.
std::optional<int> nextItem(const ListWindowData& list, int step)
{
    if (list.flags & ListFlag::kPlainText)  // nothing to highlight: every key press scrolls
        return std::nullopt;
    const int count = scrollingItems(list);
    const int first = list.highlight > 0 ? list.highlight - 1 + step : (step < 0 ? count - 1 : 0);
    for (int index = first; index >= 0 && index < count; index += step) {
        const ListItem* item = WIN_listItem(index);
        if (!item || isWithinReach(list, *item, step))
            return index;
        if (list.highlight > 0)
            break;
    }
    return std::nullopt;
}

/// Whether the highlighted item goes on beyond the edge that a step leads to.
bool highlightIsCutOff(const ListWindowData& list, int step)
{
    const ListItem* item = WIN_highlightedItem();
    return item && (step < 0 ? item->firstLine < list.topLine : item->lastLine >= list.topLine + WIN_visibleLines());
}

void moveInLineMenu(ListWindowData& list, int step)
{
    const int position = list.menuPosition + step;
    if (position >= 0 && scrollingItems(list) + position < WIN_listItemCount())
        WIN_moveListTo(position * kMenuPositionUnit + 1);
}

void moveHighlight(ListWindowData& list, int step)
{
    if (list.lineMenu == LineMenu::Wide) {
        moveInLineMenu(list, step);
    } else if (const auto next = highlightIsCutOff(list, step) ? std::nullopt : nextItem(list, step)) {
        WIN_selectListItem(*next);
        if (const ListItem* item = WIN_highlightedItem())
            WIN_postHighlight(*item);
    } else {
        scroll(list, step);
    }
}

bool onUp(ListWindowData& list, const KeyValueList* /*request*/)
{
    moveHighlight(list, -1);
    return true;
}

bool onDown(ListWindowData& list, const KeyValueList* /*request*/)
{
    moveHighlight(list, 1);
    list.topLine += WIN_listScrollOffset(list);
    return true;
}

bool onLeft(ListWindowData& list, const KeyValueList* /*request*/)
{
    if (list.lineMenu == LineMenu::Wide && !(list.lineItems && list.lineItems->firstLine == 0))
        list.lineMenu = LineMenu::Icon;
    return true;
}

bool onRight(ListWindowData& list, const KeyValueList* /*request*/)
{
    if (list.lineMenu == LineMenu::Icon && list.lineItems)
        list.lineMenu = LineMenu::Wide;
    return true;
}

/// Stores every field of a form in its owner's parameters, also those that were never scrolled into view.
void storeForm(const ListWindowData& list)
{
    for (const ListItemPtr& field : list.items) {
        if (field && !field->name.empty())
            KVL_putCopy(field->owner.parameters(), field->name, field->value);
    }
}

void postAccepted(const ListWindowData& list, const ListItem& item, const KeyValueList* request)
{
    const KvlPtr extra(KVL_createStringList());
    KVL_putAll(extra.get(), request);
    KVL_remove(extra.get(), "event");
    KVL_remove(extra.get(), "href");

    const bool isForm =
        item.pickHref.starts_with("event=URL") &&
        std::ranges::any_of(list.items, [](const auto& field) { return field && !field->name.empty(); });
    if (isForm)
        storeForm(list);
    GUI_setSendAllParameters(isForm);
    GUI_postHref(item.owner, item.pickHref, item.name, item.value, extra.get());
    GUI_setSendAllParameters(false);
}

bool onAccept(ListWindowData& list, const KeyValueList* request)
{
    WIN_editCommitPending();
    if (!kSecondBuild && KVL_text(request, "reason") == "offhook" && getCurrentCallState() == CALL_STATE_RINGING) {
        GUI_postHref(GUI_currentApp(), "event=KEY_OFFHOOK");
        return true;
    }
    const bool inLineMenu = list.lineMenu == LineMenu::Wide && list.lineItems;
    const ListItem* item = inLineMenu ? WIN_listItem(scrollingItems(list) + list.menuPosition) : WIN_highlightedItem();
    if (!item || item->pickHref.empty())
        return false;
    postAccepted(list, *item, request);
    return true;
}

bool onExecute(ListWindowData& /*list*/, const KeyValueList* /*request*/)
{
    if (const ListItem* item = WIN_highlightedItem())
        GUI_postHref(item->owner, "event=KEY_ACCEPT");
    return false;
}

bool onMenuPosition(ListWindowData& list, int position)
{
    WIN_moveListTo(position);
    list.savedHighlight = list.highlight;
    list.savedTopLine = list.topLine;
    if (const ListItem* item = WIN_highlightedItem())
        WIN_postHighlight(*item);
    return true;
}

bool isPickedByDigits(const ListItem* item)
{
    constexpr std::uint32_t kTakesNoText = ItemFlag::kNoCursorTicks | ItemFlag::kReadOnly | ItemFlag::kDigitPick;
    return !item || item->flags == 0 || item->flags & kTakesNoText;
}

void chooseNumber(int number)
{
    if (number < 1 || number > WIN_listItemCount())
        return;
    WIN_selectListItem(number - 1);
    if (const ListItem* item = WIN_highlightedItem()) {
        WIN_postHighlight(*item);
        if (isPickedByDigits(item))
            WIN_postPick(*item);
    }
}

void endTypedNumber(ListWindowData& list)
{
    list.digitCountdown = 0;
    WIN_updateFastTicker();
    chooseNumber(list.typedNumber);
}

bool onDigit(ListWindowData& list, int digit)
{
    const ListItem* item = WIN_highlightedItem();
    const bool takesDigit =
        (isPickedByDigits(item) && digit <= WIN_listItemCount()) || (item && item->flags == ItemFlag::kNoDigitPick);
    const bool isSecond = list.digitCountdown > 0;
    if (!takesDigit || (digit == 0 && !isSecond))
        return false;

    list.typedNumber = isSecond ? list.typedNumber * 10 + digit : digit;
    if (!isSecond && digit * 10 <= WIN_listItemCount()) {
        list.digitCountdown = kSecondDigitWait;
        GUI_startTicker(GUI_MSG_TENTH_TICK);
    } else {
        endTypedNumber(list);
    }
    return true;
}

constexpr EventHandlerEntry<bool (*)(ListWindowData&, const KeyValueList*)> kEvents[] = {
    {"KEY_UP", onUp},       {"KEY_DOWN", onDown},     {"KEY_LEFT", onLeft},
    {"KEY_RIGHT", onRight}, {"KEY_ACCEPT", onAccept}, {"KEY_EXECUTE", onExecute},
};

bool handle(ListWindowData& list, std::string_view event, const KeyValueList* request)
{
    if (const auto handler = GUI_findEventHandler(kEvents, event))
        return handler(list, request);
    if (event.starts_with(kMenuPositionPrefix))
        return onMenuPosition(list, leadingNumber(event.substr(kMenuPositionPrefix.size())));
    if (event.starts_with(kKeyPrefix) && event.size() == kKeyPrefix.size() + 1 && isDigit(event.back()))
        return onDigit(list, event.back() - '0');
    return false;
}

}  // namespace

void WIN_tickTypedNumber()
{
    ListWindowData& list = WIN_mainList();
    if (list.digitCountdown > 0 && --list.digitCountdown == 0) {
        endTypedNumber(list);
        GUI_markDirty(WindowId::MainList);
    }
}

bool WIN_mainListDispatcher(KeyValueList* request)
{
    ListWindowData& list = WIN_mainList();
    const std::string_view event = KVL_text(request, "event");
    if (list.lines.empty() || !handle(list, event, request))
        return false;
    GUI_markDirty(WindowId::MainList);

    // Call signalling follows the highlight from call to call, so it gets these two keys as well.
    return !((event == "KEY_UP" || event == "KEY_DOWN") && BAS_isIdleViewShown() && APP_getCallActiveFlag());
}
