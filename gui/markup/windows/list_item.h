// What an "item" element becomes: a line of a menu, an input field, a soft key or a labelled slot.
#pragma once

#include "gui/markup/application.h"

#include <cstdint>
#include <memory>
#include <string>

/// The bits of ListItem::flags. The low ones mean one thing for an input field and another for a key.
namespace ItemFlag {
// Input fields.
constexpr std::uint32_t kAlphabetic = 0x1;
constexpr std::uint32_t kNumeric = 0x2;
constexpr std::uint32_t kAlphanumeric = kAlphabetic | kNumeric;
constexpr std::uint32_t kNoRedrawReport = 0x8;
constexpr std::uint32_t kMasked = 0x10;
constexpr std::uint32_t kStartEmpty = 0x20;
constexpr std::uint32_t kDot = 0x40;
constexpr std::uint32_t kLowerCase = 0x80;
constexpr std::uint32_t kEquation = 0x100;
constexpr std::uint32_t kMultiLine = 0x200;
constexpr std::uint32_t kNoCursorTicks = 0x400;
constexpr std::uint32_t kHexadecimal = 0x800;
constexpr std::uint32_t kReadOnly = 0x1000;  ///< For a menu item: no number column.

// Menu items.
constexpr std::uint32_t kNoDigitPick = 0x200000;  ///< A digit highlights the item without picking it.
constexpr std::uint32_t kDigitPick = 0x400000;

// Soft keys and key bindings.
constexpr std::uint32_t kSticky = 0x1;  ///< Outlives the next key-binding card.
constexpr std::uint32_t kPressed = 0x2;
constexpr std::uint32_t kMenuOpen = 0x4;
constexpr std::uint32_t kMenuClosing = 0x8;
}  // namespace ItemFlag

/// The longest text, in bytes, that an item shows.
constexpr std::size_t kMaxItemText = 319;

/// One item. Its text may hold inline codes, and line feeds between its sub-lines.
struct ListItem {
    std::string id;
    std::string text;
    std::string name;
    std::string value;
    std::string pickHref;
    std::string highlightHref;  ///< For a soft key: posted when the key goes down.
    std::uint32_t flags = 0;
    int firstLine = 0;  ///< The lines of the main list that show the item.
    int lastLine = 0;
    std::uint8_t maxLength = 0;
    bool isField = false;  ///< An input field, whose value is held to WIN_fieldLimit wherever it comes from.
    AppRef owner;
};

using ListItemPtr = std::unique_ptr<ListItem>;

/// The most characters that an input field holds.
std::size_t WIN_fieldLimit(const ListItem& field);

/// Cuts an input field's value to its limit, wherever the value came from.
void WIN_limitFieldValue(ListItem& field);

/// Frees an item and empties the place that held it.
void WIN_freeListItem(ListItemPtr& item);

/// Copies every field of an item.
void WIN_copyListItem(ListItem& destination, const ListItem& source);

/// Posts an item's pick or highlight href to its owner, with its name and value. Nothing happens without the href.
void WIN_postPick(const ListItem& item);
void WIN_postHighlight(const ListItem& item);
