// Where a thread of the program waits, from the kernel's account of it. The watchdog adds it to its last line, so that
// a stuck GUI thread names the pipe, socket or lock that holds it, and for a lock the thread that holds that.
#pragma once

#include "gui/threads/threads.h"

#include <string>

/// Names a lock that lives as long as the process, so that a thread that waits for it says which.
void GUI_nameLock(const void* lock, const char* name);

/// Where a thread waits, as "in fcntl on /var/tmp/XMLMSG" or "in futex on the list lock, held by HTTP in poll on
/// ..."; "running" while it runs; empty when the kernel does not say.
std::string GUI_describeWait(GuiThread thread);
