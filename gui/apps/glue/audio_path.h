// Chooses the audio path as the user asks and as a headset or the dock comes and goes. The accessory flags and the
// routing functions, which the engine calls too, are declared in gui/app_hooks.h.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

/// Goes back to the path that was in use, or asked for, when an accessory took over.
void APP_restoreAudioPath();

/// The opposite of APP_useAltAudioIcon.
bool APP_notAltAudioIcon();
