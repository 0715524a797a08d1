// The item element: a line of the main list, an update to one, a soft key or a key binding.
#include "gui/markup/elements/card_context.h"
#include "gui/markup/elements/handlers.h"
#include "gui/markup/elements/item_layout.h"
#include "gui/markup/windows/background.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/soft_keys.h"

namespace {

/// What the text of an item without a number column leaves free.
constexpr int kPlainItemMargin = 2;

constexpr std::uint32_t kFlagD = 0x4;

struct {
    ListItemPtr item;
    InlineKind control = InlineKind::None;  ///< How the item shows in a window; None when it has no place there.
    bool hidden = false;
} current;

std::uint32_t flagOfLetter(char letter)
{
    switch (asciiLower(letter)) {
    case 's':
    case 'a': return ItemFlag::kAlphabetic;
    case 'n': return ItemFlag::kNumeric;
    case 'd': return letter == 'D' ? kFlagD : 0;
    case '-': return current.control == InlineKind::MenuItem ? ItemFlag::kNoDigitPick : ItemFlag::kNoRedrawReport;
    case '*': return ItemFlag::kMasked;
    case 'c': return ItemFlag::kStartEmpty;
    case '.': return ItemFlag::kDot;
    case 't': return ItemFlag::kMultiLine;
    case 'e': return ItemFlag::kNoCursorTicks;
    case 'h': return ItemFlag::kHexadecimal;
    case 'u':
    case 'x': return ItemFlag::kReadOnly;
    default: return 0;
    }
}

std::uint32_t parseFlags(std::string_view letters)
{
    std::uint32_t flags = letters.empty() ? ItemFlag::kAlphanumeric : 0;
    for (const char letter : letters)
        flags |= flagOfLetter(letter);
    return flags;
}

void setType(std::string_view type)
{
    if (type == "line" || type == "menu")
        current.control = InlineKind::MenuItem;
    else if (type == "input")
        current.control = InlineKind::EditField;
    else
        current.control = type == "hyper" ? InlineKind::Hyper : InlineKind::None;

    ListWindowData& list = WIN_mainList();
    if (type == "line" && BTX_card().placement == Placement::Window && !list.lineItems)
        list.lineItems = {WIN_flowLineCount(BTX_card().flow), static_cast<int>(list.items.size())};
}

int availableWidth(const ListItem& item, const ListWindowData& list)
{
    const int margin = item.flags & ItemFlag::kReadOnly ? kPlainItemMargin : kNumberColumnWidth;
    const int panel = list.lineMenu == LineMenu::Icon && !list.lineItems ? kNarrowPanelWidth : 0;
    return list.textWidth - margin - panel;
}

/// Gives each of the item's sub-lines a control in the line buffer.
void flowItem(ListItem& item, const ListWindowData& list, TextFlow& flow)
{
    const ScopedFont font(FontId::Normal);
    const int subLines = WIN_layOutItemText(item.text, availableWidth(item, list), list.lineMenu);
    if (current.control == InlineKind::MenuItem)
        WIN_flowFreshLine(flow);
    item.firstLine = flow.line;
    for (int subLine = 0; subLine < subLines; ++subLine) {
        WIN_flowCode(flow, INL_item(current.control, static_cast<int>(list.items.size()), subLine));
        item.lastLine = flow.line;
        if (current.control != InlineKind::Hyper)
            WIN_flowNewLine(flow);
    }
}

void placeInList(ListItemPtr item)
{
    ListWindowData& list = WIN_mainList();
    const bool isField = current.control == InlineKind::EditField;
    if (current.control == InlineKind::None || list.items.size() >= kMaxListItems ||
        (!isField && WIN_isBlankText(item->text)))
        return;
    if (isField && item->flags == 0)
        item->flags = ItemFlag::kAlphanumeric;  // Or the list would take a digit typed into it as a pick.
    item->isField = isField;
    if (isField)
        WIN_limitFieldValue(*item);
    flowItem(*item, list, BTX_card().flow);
    list.items.push_back(std::move(item));
}

/// Gives the item's contents to `target` when that has the same id.
bool update(const ListItemPtr& target, ListItem& item, WindowId window)
{
    if (!target || target->id != item.id)
        return false;
    for (const auto field :
         {&ListItem::text, &ListItem::pickHref, &ListItem::highlightHref, &ListItem::name, &ListItem::value})
        (*target).*field = std::move(item.*field);
    if (target->isField)
        WIN_limitFieldValue(*target);
    WIN_window(window).changed = true;
    return true;
}

void applyUpdate(ListItem& item)
{
    for (const ListItemPtr& target : WIN_mainList().items) {
        if (update(target, item, WindowId::MainList))
            return;
    }
    for (auto slot = WIN_slots().rbegin(); slot != WIN_slots().rend(); ++slot) {
        if (update(*slot, item, WindowId::Slots))
            return;
    }
}

void placeAsKey(ListItemPtr item)
{
    if (const int key = GUI_keyNameToIndex(item->id); key >= 0)
        BTX_setKeyBinding(WIN_keyBindings()[static_cast<std::size_t>(key)], *item);
    else if (item->flags & ItemFlag::kSticky)
        WIN_placeInSlot(std::move(item));
    else
        WIN_addSoftKey(std::move(item));
}

void place(ListItemPtr item)
{
    switch (current.hidden ? Placement::None : BTX_card().placement) {
    case Placement::Window: placeInList(std::move(item)); break;
    case Placement::Update: applyUpdate(*item); break;
    case Placement::KeyBindings: placeAsKey(std::move(item)); break;
    case Placement::None: break;
    }
}

}  // namespace

void BTX_onItem(ElementEvent event, std::string_view text)
{
    if (event == ElementEvent::Start) {
        current = {std::make_unique<ListItem>()};
        current.item->owner = GUI_currentApp();
    }
    ListItem& item = *current.item;
    switch (event) {
    case ElementEvent::Type: setType(text); break;
    case ElementEvent::Id: item.id = text; break;
    case ElementEvent::Name: item.name = text; break;
    case ElementEvent::Value: item.value = text; break;
    case ElementEvent::OnPick: item.pickHref = text; break;
    case ElementEvent::OnHilite: item.highlightHref = text; break;
    case ElementEvent::Flags: item.flags = parseFlags(text); break;
    case ElementEvent::MaxLen: item.maxLength = static_cast<std::uint8_t>(leadingNumber(text)); break;
    case ElementEvent::Hide: current.hidden = leadingNumber(text) != 0; break;
    case ElementEvent::Text: BTX_takePending(item.text, text, kMaxItemText); break;
    case ElementEvent::End: place(std::move(current.item)); break;
    default: break;
    }
}
