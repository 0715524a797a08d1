// The battery monitor. It filters the audio process's raw readings into a level, switches the charging current, warns
// of a low battery and shuts the telephone down before the battery is empty. It runs on the thread that owns the
// screen; the entry points that the engine calls are declared in gui/app_hooks.h.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

/// Puts the low-battery warning, or the notice of shutting down, on the prompt line.
void BAT_showLowBatteryPrompt(bool shuttingDown);
