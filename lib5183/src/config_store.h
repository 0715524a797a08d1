// This process's attachment of the configuration segment, and the locks of its sections.
#pragma once

#include "lib5183/config_segment.h"

/// The segment, attached on first use; null, after a log line, when it is not there.
CfgSegment* configSegment();

/// Runs `action(CfgSegment&)` under a section's lock. False when the lock could not be taken, or not given back.
template <typename Action>
bool withSection(CfgSection section, Action action)
{
    CfgSegment* segment = configSegment();
    if (!segment || !cfg_lock(section))
        return false;
    action(*segment);
    return cfg_unlock(section);
}
