// The volume pop-up, "volume". A volume key opens it over any screen; it steps the volume that matters at that moment
// and, below the ringer's lowest level, goes on to vibrate and to silent. Changes are heard at once and saved when it
// closes. What the engine calls is declared in gui/app_hooks.h.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

/// The pop-up's dispatcher.
bool VOL_dispatch(KeyValueList* request);

/// Chooses the volume that the keys act on and, unless a media stream is open, shows it.
void VOL_selectPath();

/// Shows the chosen volume in the pop-up.
void VOL_showVolumeCard();
