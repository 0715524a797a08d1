// What the browser needs from the applications and names in its own types. The applications define these functions;
// the rest of their hooks, which need no type of the engine, are in gui/app_hooks.h.
//
// Each is called by the thread that owns the screen.
#pragma once

#include "gui/locale/phrase_ids.h"
#include "gui/markup/application.h"
#include "gui/markup/parser/element.h"
#include "gui/runtime/kv_list.h"

#include <string_view>

// Idle screen (apps/idle)

/// The idle application, once it has started.
AppRef BAS_idleApp();

// Settings (apps/settings)

/// Shows a phrase on the prompt line for three seconds.
void APP_showPhrasePrompt(Phrase phrase);

// XML services (apps/xml_services)

/// The XML services application's dispatcher.
bool QXX_dispatch(KeyValueList* request);
/// The XML services application, while it runs.
AppRef QXX_runningApp();
/// Keeps the reply whose object navigation has passed on, as the last reply. For the second build.
void QXX_keepForwardedReply(HttpRequestPtr reply);
/// Handles an event of an element of an XML service object (Element::ObjectRoot to Element::Telephone).
void QXX_handleElement(Element element, ElementEvent event, std::string_view text);
