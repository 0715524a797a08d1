// The five windows that make up the screen. Input is offered to them from the last to the first; they are drawn from
// the first to the last. They belong to the thread that owns the screen.
#pragma once

#include "gui/markup/application.h"
#include "gui/markup/controls/controls.h"

#include <array>
#include <cstdint>

/// A window's number. `None` names no window: marking it dirty asks only for a new composition.
enum class WindowId : std::uint8_t { Background, SoftKeys, Slots, MainList, Prompt, None };
constexpr std::size_t kWindowCount = 5;

/// One window. Every operation is set by the window's init function; those it has no use for do nothing.
struct WindowRecord {
    ControlLists controls;
    bool refresh = false;  ///< Reset since the last card was shown.
    bool changed = false;  ///< Changed by the card being parsed; it is marked dirty once the card is shown.
    AppRef owner;          ///< The application whose card last filled the window.
    void (*reset)(WindowRecord& window) = [](WindowRecord&) {};
    void (*cardLoaded)(WindowRecord& window) = [](WindowRecord&) {};
    void (*draw)(WindowRecord& window) = [](WindowRecord&) {};
    /// `code` is the logical key of a key-down message and the kind of any other. True when the input was consumed.
    bool (*key)(WindowRecord& window, int code, int data) = [](WindowRecord&, int, int) { return false; };
};

/// All the windows, indexed by WindowId.
std::array<WindowRecord, kWindowCount>& WIN_windows();

/// One window; `id` is not `None`.
WindowRecord& WIN_window(WindowId id);

/// Runs one window's reset operation.
void WIN_resetWindow(WindowId id);

/// Resets a window for new content from `owner`, dropping its date fields, and notes that it changed.
void WIN_claimWindow(WindowId id, AppRef owner);

/// Resets the windows of an application that is leaving and drops every item, key binding and timer that refers to it.
void WIN_forgetOwner(AppRef application);

/// Each installs its window's operations and resets it. WIN_initMainList also registers WIN_mainListDispatcher.
void WIN_initBackground(WindowRecord& window);
void WIN_initSoftKeys(WindowRecord& window);
void WIN_initLines(WindowRecord& window);
void WIN_initMainList(WindowRecord& window);
void WIN_initPrompt(WindowRecord& window);
