// What the telephone says about itself: its name, its locale and its access rights. Most of it is needed by the engine
// too, and is declared in gui/app_hooks.h.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

#include <string>

/// A copy of the device name. Any thread.
std::string APP_copyDeviceName();

/// The web access of the cached call-signalling settings: 0 full, 1 disabled, 2 read only.
int APP_getWebAccess();

/// The name of the DSCP class in a type-of-service byte, or else the class's number. The name of class 0 is a phrase
/// key, for the screen to resolve. In gui-b a class without a name gives an empty text.
std::string APP_dscpName(int tos);
