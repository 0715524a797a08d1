// The vocabulary of the markup: for each element, the attributes it has and the elements it may hold.
#pragma once

#include "gui/markup/parser/element.h"

#include <optional>

/// The element that a name leads to inside `parent`; nothing when it is not valid there. Case matters.
std::optional<Element> BTX_lookupKeyword(Element parent, std::string_view name);

/// The event for an attribute of `element`; nothing when it has none of that name.
std::optional<ElementEvent> BTX_lookupAttribute(Element element, std::string_view name);
