// What the kernel says of a running gui: whether it is at rest, and what it holds.
#pragma once

#include "sim/phone.h"

/// Whether every key, call event and message has been taken by its reader.
bool areInputPipesEmpty();

/// Whether no key, message or call event is on its way, no peer holds a request of gui's unanswered, and every
/// thread of gui waits for input.
bool isPhoneAtRest(const Phone& phone);

/// How many entries a process has under /proc in "task" or "fd".
int countProcessEntries(pid_t pid, const char* folder);

/// A number from a process's status, such as the kilobytes of "VmHWM".
long processStatus(pid_t pid, const char* field);
