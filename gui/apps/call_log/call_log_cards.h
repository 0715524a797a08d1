// The requests for the call-log application's cards, built from the call lists and the settings.
#pragma once

#include "gui/locale/phrase_ids.h"
#include "gui/runtime/href.h"
#include "lib5183/call_lists.h"

#include <vector>

/// One of the three call lists, and the events that go with it.
struct CallListView {
    CallListId list;
    Phrase title;
    std::string_view pickPrefix;  ///< followed by a call's index, the event that its row sends
    std::string_view clearEvent;
};

/// A call, and its index in its list.
struct CallRow {
    CallLogEntry call;
    int index;
};

/// The calls of a list that its card has rows for, newest first.
std::vector<CallRow> SKC_readRows(CallListId list);

/// The menu of the three lists and, when one is configured, the directory service.
Href SKC_directoryMenuCard();

/// A list with these rows.
Href SKC_callListCard(const CallListView& view, const std::vector<CallRow>& rows);

/// A date template without its year and the separator next to it.
std::string_view SKC_withoutYear(std::string_view dateTemplate);
