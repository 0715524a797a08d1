#include "gui/markup/windows/list_item.h"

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
