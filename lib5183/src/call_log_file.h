// The text files in which the call lists survive a restart.
#pragma once

#include "lib5183/call_lists.h"

/// Fills the three lists of GTMLXVar from their files. The caller must not hold the block.
void loadCallLists();

/// Replaces the file of a list and clears its dirty flag. A failure leaves both as they were.
bool saveCallList(CallList& list, int listId);

/// Ends the file of an emptied list before its first call, in place, and clears the list's dirty flag.
bool endCallLogFile(CallList& list, int listId);
