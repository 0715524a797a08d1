// The text files in which the call lists survive a restart.
#pragma once

#include "lib5183/call_lists.h"

/// Fills the three lists of GTMLXVar from their files.
void loadCallLists();

/// Replaces the file of a list and clears its dirty flag. A failure leaves both as they were.
bool saveCallList(CallList& list, int listId);

/// Ends the file of an emptied list before its first call, in place. Success clears the dirty flag.
void endCallLogFile(CallList& list, int listId);
