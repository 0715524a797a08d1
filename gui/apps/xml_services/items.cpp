// The items of an object: menu items and directory entries, the fields of a form, and soft keys.
#include "base/build_variant.h"
#include "base/text.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/encoding.h"
#include "gui/apps/xml_services/object_parse.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/markup/browser.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/elements/item_layout.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/markup/windows/talk_keys.h"
#include "gui/runtime/href.h"

namespace {

constexpr std::size_t kMaxShownNumber = 32;
constexpr int kIconColumnWidth = 20;
constexpr int kLastDigitKey = 9;
constexpr int kWidestInlineLabel = 132;
constexpr std::uint8_t kTalkKeyPosition = 255;

constexpr std::pair<char, std::uint32_t> kInputFlags[] = {
    {'A', ItemFlag::kAlphanumeric}, {'U', ItemFlag::kAlphabetic}, {'L', ItemFlag::kLowerCase},
    {'T', ItemFlag::kNumeric},      {'N', ItemFlag::kNumeric},    {'E', ItemFlag::kEquation},
    {'P', ItemFlag::kMasked},
};

ListItemPtr newItem(std::string text, std::string pickHref)
{
    auto item = std::make_unique<ListItem>();
    item->text = std::move(text);
    item->pickHref = std::move(pickHref);
    item->owner = QXX_runningApp();
    return item;
}

int freeRows(const ListWindowData& list)
{
    return list.items.size() < kMaxListItems ? static_cast<int>(list.lines.size()) - list.lineCount : 0;
}

void bindNextDigit(QxxParseScratch& scratch, std::string href)
{
    if (scratch.nextDigitKey > kLastDigitKey)
        return;
    std::string key = "KEY_" + std::to_string(scratch.nextDigitKey++);
    const int slot = GUI_keyNameToIndex(key);
    WIN_keyBindings()[slot] = KeyBinding{std::move(key), std::move(href), ItemFlag::kSticky, QXX_runningApp()};
}

void endMenuItem(QxxParseScratch& scratch)
{
    const std::size_t index = WIN_mainList().items.size();
    const bool dials = scratch.telephone && scratch.url.empty();
    Href pick = dials ? Href("event=DO_DIAL").add("call", *scratch.telephone) : Href(QXX_buildUrlEvent(scratch.url));
    if (scratch.object == Element::GraphicMenu || scratch.object == Element::GraphicFileMenu) {
        bindNextDigit(scratch, pick.text());
        return;
    }
    if (scratch.telephone)
        scratch.name += "\n" + QXX_toScreenText(*scratch.telephone, kMaxShownNumber);
    const bool icon = QXX_isIconMenu(scratch.object) && scratch.iconIndex && *scratch.iconIndex < scratch.icons.size();
    pick.add(kQxxItemParameter, static_cast<long long>(index));
    if (QXX_addMenuItem(scratch.name, pick.text(), icon ? kIconColumnWidth : 0) && icon)
        scratch.iconUsers.emplace_back(index, *scratch.iconIndex);
}

std::uint32_t inputFlagsOf(std::string_view letters)
{
    std::uint32_t flags = 0;
    for (const auto& [letter, flag] : kInputFlags)
        if (letters.find(letter) != letters.npos)
            flags |= flag;
    return (flags & ~ItemFlag::kMasked) != 0 ? flags : flags | ItemFlag::kAlphanumeric;
}

void endInputItem(const QxxParseScratch& scratch)
{
    const ScopedFont font(FontId::Normal);
    ListWindowData& list = WIN_mainList();
    const std::string label = scratch.name + ":";
    const int rows = !kSecondBuild && WIN_textWidth(label) > kWidestInlineLabel ? 2 : 1;
    if (freeRows(list) < rows)
        return;

    ListItemPtr field = newItem(scratch.name, "");
    field->name = scratch.queryName.empty() ? "" : std::string(kQxxFieldPrefix) + scratch.queryName;
    field->value = scratch.defaultValue;
    field->flags = inputFlagsOf(scratch.inputFlags);
    field->isField = true;
    field->firstLine = list.lineCount;
    field->lastLine = list.lineCount + rows - 1;
    list.lines[field->firstLine].append(label);
    list.lines[field->lastLine].append(" ");
    list.lines[field->lastLine].append(INL_item(InlineKind::EditField, static_cast<int>(list.items.size())));
    list.lineCount += rows;
    list.items.push_back(std::move(field));
}

void endSoftKeyItem(const QxxParseScratch& scratch)
{
    ListItemPtr key = newItem(scratch.name, QXX_buildUrlEvent(scratch.url));
    if (!scratch.urlDown.empty())
        key->highlightHref = QXX_buildUrlEvent(scratch.urlDown);
    if (!kSecondBuild && scratch.position == kTalkKeyPosition)
        WIN_setTalkSoftKey(*key);
    else if (!scratch.name.empty())
        WIN_addSoftKey(std::move(key));
    else if (WIN_softKeys().keys.empty())
        WIN_addSoftKey(nullptr);
    WindowRecord& window = WIN_window(WindowId::SoftKeys);
    window.owner = QXX_runningApp();
    window.changed = true;
}

/// Follows the start and the end of an item. Returns the scratch record at its end, else null.
QxxParseScratch* trackItem(ElementEvent event, QxxScope scope)
{
    QxxParseScratch& scratch = QXX_scratch();
    if (event == ElementEvent::Start) {
        scratch.scope = scope;
        scratch.name = scratch.queryName = scratch.inputFlags = scratch.defaultValue = "";
        scratch.telephone.reset();
        scratch.iconIndex.reset();
        // In gui-b a soft key inherits what it does not name from the element before it.
        if (!kSecondBuild || scope != QxxScope::SoftKeyItem) {
            scratch.url = scratch.urlDown = "";
            scratch.position = 0;
        }
    }
    if (event != ElementEvent::End)
        return nullptr;
    scratch.scope = QxxScope::Object;
    return &scratch;
}

}  // namespace

bool QXX_addMenuItem(std::string text, std::string pickHref, int iconWidth)
{
    const ScopedFont font(FontId::Normal);
    ListWindowData& list = WIN_mainList();
    const int rows =
        std::min(WIN_layOutItemText(text, list.textWidth - kNumberColumnWidth - iconWidth), freeRows(list));
    if (rows == 0)
        return false;
    ListItemPtr item = newItem(std::move(text), std::move(pickHref));
    item->firstLine = list.lineCount;
    item->lastLine = list.lineCount + rows - 1;
    for (int row = 0; row < rows; ++row)
        list.lines[list.lineCount++].append(INL_item(InlineKind::MenuItem, static_cast<int>(list.items.size()), row));
    list.items.push_back(std::move(item));
    return true;
}

void QXX_elemMenuItem(ElementEvent event, std::string_view)
{
    BTX_parseOptions().keepLineBreaks = event != ElementEvent::End;
    if (QxxParseScratch* scratch = trackItem(event, QxxScope::MenuItem))
        endMenuItem(*scratch);
}

void QXX_elemInputItem(ElementEvent event, std::string_view)
{
    if (const QxxParseScratch* scratch = trackItem(event, QxxScope::InputItem))
        endInputItem(*scratch);
}

void QXX_elemSoftKeyItem(ElementEvent event, std::string_view)
{
    if (const QxxParseScratch* scratch = trackItem(event, QxxScope::SoftKeyItem))
        endSoftKeyItem(*scratch);
}
