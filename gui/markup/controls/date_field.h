// The date and time control: a clock or a fixed time, shown through a template (date_format.h).
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

struct WindowRecord;

/// Registers a field for INL_dateTime: a clock, or a fixed time (0: the time at which it is drawn). The template keeps
/// 31 characters. Nothing when all 64 fields are in use.
std::optional<int> WIN_dateRegister(std::string_view form, std::optional<std::time_t> fixedTime,
                                    const WindowRecord* owner);

/// Drops the fields that were registered for a window.
void WIN_dateUnregister(const WindowRecord* owner);
