// The call-timer control: the time since a call began, counted in one of 24 named slots.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

/// The slot of a call.
struct CallTimerLookup {
    int slot;
    bool existed;  ///< whether the slot had the name before
};

/// The slot with this name; else the last free one (0 when none is), which takes it. Nothing for an empty name.
std::optional<CallTimerLookup> WIN_parseCallTimerValue(std::string_view name);

/// Sets when a slot's call began, by the clock of GUI_currentTime.
void WIN_setCallTimerStart(int slot, std::time_t start);
