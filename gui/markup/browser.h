// The core of the markup browser: its start, its input, the showing of a card and the deferred redraw.
// For the thread that owns the screen.
#pragma once

#include "gui/markup/windows/window.h"
#include "gui/runtime/kv_list.h"

#include <cstdint>
#include <string_view>

/// Starts the browser, its applications and the tickers. Later calls do nothing.
void GUI_initBrowser();
/// Whether GUI_initBrowser has run.
bool GUI_isBrowserStarted();
/// Empties the prompt stack and registers the built-in applications.
void GUI_registerApplications();

/// Handles one browser input message: a key, a tick, a request, a document or a redraw. Returns 0.
int GUI_handleMessage(int kind, std::uint32_t data);
/// The screen owner's housekeeping, which the one-second tick runs before the browser sees the tick. Defined by the
/// program's top, in gui/program/housekeeping.cpp.
void GUI_oneSecondTick();

/// Parses a card into the windows; `parameters`, which may be null, fills its entities.
void BTX_showCard(const char* card, KeyValueList* parameters);
/// Shows a card with the idle application's parameters; nothing happens before that application has started.
void GUI_showIdleCard(const char* card);
/// Tells every window that a card was loaded, and marks those that changed.
void GUI_afterCardShown();

/// Marks a window for the next redraw and queues one. The background and the slots overlap, so they go together.
void GUI_markDirty(WindowId window);
/// Draws the marked windows and puts the result on the screen.
void GUI_redrawDirty();

/// Asks the main list to highlight a position (from 1), when it has data.
void GUI_postMenuPosition(int position);

/// How many keys a card can bind.
constexpr int kKeyBindingCount = 28;

/// What the name of a key, and of its event, begins with.
constexpr std::string_view kKeyPrefix = "KEY_";

/// The binding slot that a name such as "KEY_UP" stands for, or -1.
int GUI_keyNameToIndex(std::string_view name);
/// Posts the href that the card binds to a key, or else the key's own event. Codes that are no such key do nothing.
void GUI_keyToEvent(int code);
