// The idle screen, "basic": the telephone's home application. It turns dial requests into call-signalling events and
// forwards every event that it does not handle itself. What the engine calls is declared in gui/app_hooks.h.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

#include <string_view>

/// The dispatcher. It refuses the events that call signalling does not know, so that navigation may take them.
bool BAS_dispatch(KeyValueList* request);

/// Posts the card with the idle screen's key bindings. A disabled one also covers the home picture.
void BAS_showInitCard(bool disabled);

/// Close the applications on top of the idle screen and dial a number, edited by the user or as it stands.
void BAS_dialEditDial(std::string_view number);
void BAS_autoDial(std::string_view number);

/// Notes that a number is being dialled, so that the idle screen comes back without its home picture.
void BAS_setDialPending();

/// Sets the data that goes with every event forwarded to call signalling; it is cut to 32 characters.
void BAS_setEventData(std::string_view number);

/// That data, zero-padded, for SK_handleEvent.
const char* BAS_eventData();

/// The released-by-key flag: while it is set, an application that is resumed releases itself too, so that a hook key
/// closes the whole pile.
bool APP_isReleasedByKey();
void APP_setReleasedByKey(bool released);
