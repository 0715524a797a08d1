// The text files in which the call lists survive a restart.
#pragma once

#include "lib5183/call_lists.h"

/// Fills the three lists of GTMLXVar from their files.
void loadCallLists();

/// Replaces the file of a list. A failure leaves the file as it was. This waits for the flash, so the block is not
/// held.
bool saveCallList(const CallList& list, int listId);

/// Ends the file of an emptied list before its first call, in place. This too waits for the flash.
bool endCallLogFile(const CallList& list, int listId);

/// Notes in a list of the block that its file now holds `written`, a copy taken earlier, unless the list has changed
/// since.
void markSaved(CallList& list, const CallList& written);
