/*
 * Starts the browser once and then takes each card from its text to the screen. BTX_showCard
 * parses into the windows, GUI_afterCardShown lets them react and marks the changed ones, and
 * GUI_markDirty queues a message that leads to GUI_redrawDirty. The flags shared by these steps
 * have no lock, so they all belong to the thread that owns the screen.
 */
#include "gui/markup/browser.h"

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/draw/regions.h"
#include "gui/markup/navigation.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/window.h"
#include "gui/net/http_client.h"
#include "gui/pictures/image_cache.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/timers.h"
#include "lib5183/gui_messages.h"

#include <algorithm>
#include <utility>

namespace {

struct {
    bool started = false;
    bool redrawWanted = false;
    std::array<bool, kWindowCount> dirty{};
} browser;

// Only for ids below WindowId::None; the array has no place for others.
bool& isDirty(WindowId window)
{
    return browser.dirty[static_cast<std::size_t>(window)];
}

void initWindows()
{
    WIN_initBackground(WIN_window(WindowId::Background));
    WIN_initPrompt(WIN_window(WindowId::Prompt));
    WIN_initSoftKeys(WIN_window(WindowId::SoftKeys));
    WIN_initLines(WIN_window(WindowId::Slots));
    WIN_initMainList(WIN_window(WindowId::MainList));
    // Makes the first card paint every window, including those it puts nothing into.
    for (WindowRecord& window : WIN_windows())
        window.changed = true;
}

}  // namespace

void GUI_initBrowser()
{
    // Set before the work begins, so a call made during the start returns at once, and
    // GUI_isBrowserStarted already answers true.
    if (std::exchange(browser.started, true))
        return;
    GUI_createSurfaces();
    IMG_startHook();
    GUI_initApplications();
    BTX_initDeckStore();
    HTTP_initClient();
    GUI_registerDispatcher(GUI_navigate);
    GUI_registerDispatcher(GUI_ethernetDispatcher);
    GUI_registerDispatcher(QXX_dispatch);
    GUI_registerApplications();
    initWindows();
    GUI_addMessageHook(WIN_controlsHook, nullptr);
    // Started last, once the windows and the controls hook that ticks reach are in place.
    GUI_startTickers();
}

bool GUI_isBrowserStarted()
{
    return browser.started;
}

void GUI_registerApplications()
{
    GUI_initPromptStack();
    BAS_registerApp();
    VOL_registerApp();
    SET_registerApp();
    GUI_initCallLogApp();
}

void BTX_showCard(const char* card, KeyValueList* parameters)
{
    // A card that fails to parse leaves the windows reset rather than partly filled, and the steps
    // after loading still run.
    if (!BTX_parseDocument(card, parameters)) {
        for (WindowRecord& window : WIN_windows())
            window.reset(window);
        BTX_resetTextMode();
    }
    GUI_afterCardShown();
}

void GUI_afterCardShown()
{
    for (std::size_t number = 0; number < kWindowCount; ++number) {
        WindowRecord& window = WIN_windows()[number];
        // Comes before the test because a window may find only here that it has changed.
        window.cardLoaded(window);
        if (std::exchange(window.changed, false))
            GUI_markDirty(static_cast<WindowId>(number));
    }
}

void GUI_markDirty(WindowId window)
{
    // Set for WindowId::None as well: no window is painted then, but the screen is composed again.
    browser.redrawWanted = true;
    if (window == WindowId::Background || window == WindowId::Slots)
        isDirty(WindowId::Background) = isDirty(WindowId::Slots) = true;
    else if (window < WindowId::None)
        isDirty(window) = true;
    GUI_sendMessage(GUI_MSG_REDRAW);
}

void GUI_redrawDirty()
{
    // The first of several queued messages paints all marked windows; the later ones end here.
    if (!browser.redrawWanted)
        return;
    for (std::size_t number = 0; number < kWindowCount; ++number) {
        WindowRecord& window = WIN_windows()[number];
        // The mark is cleared before painting, so one that is set during the painting survives.
        if (std::exchange(browser.dirty[number], false))
            window.draw(window);
    }
    WIN_composeScreen();
    // A painter may have marked a window that was already drawn; the message it queued must still find work to do.
    browser.redrawWanted = std::ranges::find(browser.dirty, true) != browser.dirty.end();
}

void GUI_postMenuPosition(int position)
{
    if (browser.started && position >= 1)
        GUI_postHref(nullptr, "event=MENU_POS_" + std::to_string(position));
}
