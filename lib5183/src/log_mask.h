// Whether the log takes a priority, so that a line that it would drop is not formatted first.
#pragma once

#include <syslog.h>

/// The mask is the one that setlogmask set, as the log itself applies it.
inline bool isLogged(int priority)
{
    return (setlogmask(0) & LOG_MASK(LOG_PRI(priority))) != 0;
}
