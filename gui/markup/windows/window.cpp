/*
 * Holds the window records and the operations that reach across them: lookup, reset, change of
 * owner and the removal of an application. Emptying a window goes through its record's own reset
 * pointer.
 */
#include "gui/markup/windows/window.h"

#include "gui/markup/controls/date_field.h"
#include "gui/markup/windows/background.h"
#include "gui/markup/windows/key_bindings.h"

namespace {

std::array<WindowRecord, kWindowCount> windows;

}  // namespace

std::array<WindowRecord, kWindowCount>& WIN_windows()
{
    return windows;
}

WindowRecord& WIN_window(WindowId id)
{
    // `None` would index one past the last record, hence the precondition on `id`.
    return windows[static_cast<std::size_t>(id)];
}

void WIN_resetWindow(WindowId id)
{
    WindowRecord& window = WIN_window(id);
    window.reset(window);
}

void WIN_claimWindow(WindowId id, AppRef owner)
{
    WindowRecord& window = WIN_window(id);
    window.reset(window);
    WIN_dateUnregister(&window);
    window.owner = owner;
    window.changed = true;
}

void WIN_forgetOwner(AppRef application)
{
    for (WindowRecord& window : windows) {
        if (window.owner == application) {
            window.reset(window);
            // Cleared so that the window no longer matches the departed application.
            window.owner = {};
        }
    }
    for (ListItemPtr& slot : WIN_slots()) {
        if (slot && slot->owner == application) {
            WIN_freeListItem(slot);
            GUI_markDirty(WindowId::Slots);
        }
    }
    WIN_dropKeyBindings(application);
    // There is one card timer for all applications, so another's is left running.
    if (WIN_cardTimer().owner == application)
        WIN_cardTimer() = {};
}
