// The call-log application, "skclog": the directory menu and the lists of missed, received and placed calls, from which
// the user dials, edits and dials, deletes or clears. What the engine calls is declared in gui/app_hooks.h.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

/// Registers SKC_dispatch.
void SKC_registerApp();

/// The application's dispatcher. Events that it has no use for go on to call signalling.
bool SKC_dispatch(KeyValueList* request);
