// Inline controls: the live parts of a screen that a text refers to with a code (inline_code.h).
//
// A window draws in three steps: WIN_beginCardControls, its text lines, WIN_drawControls. Each reference in a line
// places an instance, which keeps its state from one drawing to the next until the window's controls are destroyed.
#pragma once

#include "gui/markup/draw/colours.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/markup/draw/regions.h"

#include <cstdint>

/// One control in a window; a record of the small-record pool.
struct ControlInstance {
    ControlInstance* next = nullptr;
    RegionRecord* region = nullptr;
    void* state = nullptr;  ///< belongs to the type's create and destroy operations
    std::int16_t x = 0;     ///< the pen at the reference, in the region
    std::int16_t y = 0;
    std::uint8_t id = 0;
    std::uint8_t subId = 0;
    InlineKind type = InlineKind::None;
    Colour foreground = Colour::MenuText;
    Colour background = Colour::White;
    std::uint8_t rowHeight = 0;  ///< of the item's row that placed it, which it keeps within; 0 when no item did
};

/// The controls of one window.
struct ControlLists {
    ControlInstance* current = nullptr;   ///< placed by the last drawing, in that order
    ControlInstance* previous = nullptr;  ///< placed by earlier drawings, kept for reuse
};

/// Starts a window's drawing: its controls are reset and put aside, and references are placed into it.
void WIN_beginCardControls(ControlLists& lists);

/// Places the control that a code refers to into the window being drawn, reusing an instance that was put aside.
void WIN_placeControl(RegionRecord& region, Colour foreground, Colour background, int x, int y, InlineCode code);

/// Ends a window's drawing: its controls are drawn, the focused edit field last.
void WIN_drawControls(ControlLists& lists);

/// The width of the control that a code refers to, modulo 256; 0 for any other code.
int WIN_measureControl(InlineCode code);

/// Destroys all of a window's controls, and stops the tenth-second ticker when no other needs it.
void WIN_destroyControls(ControlLists& lists);

/// Whether a control animates or blinks.
bool WIN_controlNeedsTicks(InlineKind type, int id, int subId);

/// Stops the tenth-second ticker unless some control needs it.
void WIN_updateFastTicker();

/// The measure operation of the types that take no room.
int WIN_measureZero(int id, int subId);

/// The message hook that offers every message to every shown control. Consumes nothing.
bool WIN_controlsHook(void* hookData, int kind, std::uint32_t data);
