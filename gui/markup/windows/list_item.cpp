#include "gui/markup/windows/list_item.h"

namespace {

/// For a field that gives no maximum length.
constexpr std::size_t kDefaultFieldLimit = 253;

}  // namespace

std::size_t WIN_fieldLimit(const ListItem& field)
{
    return field.maxLength == 0 ? kDefaultFieldLimit : field.maxLength;
}

void WIN_limitFieldValue(ListItem& field)
{
    if (field.value.size() > WIN_fieldLimit(field))
        field.value.resize(WIN_fieldLimit(field));
}

void WIN_freeListItem(ListItemPtr& item)
{
    item.reset();
}

void WIN_copyListItem(ListItem& destination, const ListItem& source)
{
    destination = source;
}

void WIN_postPick(const ListItem& item)
{
    if (!item.pickHref.empty())
        GUI_postHref(item.owner, item.pickHref, item.name, item.value);
}

void WIN_postHighlight(const ListItem& item)
{
    if (!item.highlightHref.empty())
        GUI_postHref(item.owner, item.highlightHref, item.name, item.value);
}
