// What the handlers of an object's elements share while it is being parsed.
#pragma once

#include "gui/markup/parser/element.h"
#include "gui/pictures/image_cache.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

/// What the element being read describes: the object itself, or one of its items.
enum class QxxScope { Object, MenuItem, SoftKeyItem, InputItem, IconItem };

/// A picture as its elements describe it.
struct QxxPictureShape {
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    std::uint8_t depth = 0;
};

struct QxxParseScratch {
    Element object = Element::Unknown;
    QxxScope scope = QxxScope::Object;
    std::string title;
    std::string formUrl;
    int nextDigitKey = 1;

    // The item being read.
    std::string name;
    std::string url;
    std::string urlDown;
    std::optional<std::string> telephone;
    std::string queryName;
    std::string inputFlags;
    std::string defaultValue;
    std::uint8_t position = 0;
    std::optional<std::size_t> iconIndex;

    // Pictures.
    QxxPictureShape shape;
    std::uint8_t locationX = 0;  ///< Kept, but pictures are always centred.
    std::uint8_t locationY = 0;
    std::size_t index = 0;                                       ///< Of the IconItem being read.
    std::array<ImageId, 10> icons{};                             ///< By Index.
    std::vector<std::pair<std::size_t, std::size_t>> iconUsers;  ///< List items with their IconIndex.
};

/// The record of the object being parsed.
QxxParseScratch& QXX_scratch();

/// The common start of every object: clears the screen and what the last object left.
void QXX_beginObject(Element object);

/// The common end: default keys, title and redraw.
void QXX_endObject();

/// The handlers of the elements that make items, and of the text of a text object.
void QXX_elemMenuItem(ElementEvent event, std::string_view text);
void QXX_elemInputItem(ElementEvent event, std::string_view text);
void QXX_elemSoftKeyItem(ElementEvent event, std::string_view text);
void QXX_elemTextContent(ElementEvent event, std::string_view text);

/// Appends an item to the main list, wrapped beside an icon `iconWidth` wide. False when the list has no room.
bool QXX_addMenuItem(std::string text, std::string pickHref, int iconWidth = 0);

/// Whether the object is one of the two icon menus.
constexpr bool QXX_isIconMenu(Element object)
{
    return object == Element::IconMenu || object == Element::IconFileMenu;
}
