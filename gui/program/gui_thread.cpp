/*
 * Runs the browser from the GUI queue. The thread starts the browser once and then works in
 * sessions: each opens the queue, posts the start-up requests, handles frames in batches and
 * closes the queue. In the primary build a leave message ends the session, and the screen passes
 * to the charging display and back before the next one. The second build runs a single session and
 * does not treat that message as an end. Within a batch, commands and browser input part ways in
 * GUI_handleFrame.
 */
#include "gui/program/gui_thread.h"

#include "base/build_variant.h"
#include "gui/app_hooks.h"
#include "gui/fonts/font_driver.h"
#include "gui/keys/key_filter.h"
#include "gui/keys/long_press.h"
#include "gui/locale/locale.h"
#include "gui/markup/browser.h"
#include "gui/markup/controls/key_maps.h"
#include "gui/markup/windows/talk_keys.h"
#include "gui/power/charging_led.h"
#include "gui/power/status_icons.h"
#include "gui/program/commands.h"
#include "gui/program/platform_events.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/threads/screen_owner.h"
#include "gui/threads/shared_blocks.h"
#include "gui/threads/threads.h"
#include "lib5183/call_events.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr std::size_t kBatchSize = 20;

/// The frames taken from the queue at one wake-up.
struct Batch {
    std::array<EvqMsgPtr, kBatchSize> frames;
    std::size_t count = 0;
};

Batch takeBatch(EvqMsgPtr first)
{
    GUI_checkpoint(Checkpoint::BatchBegin);
    Batch batch;
    // Only the first frame was waited for; the rest are polled until the queue is empty or 20 are
    // held. The limit is tested right after a frame is stored, so none is taken without a place
    // for it. A null first frame gives an empty batch.
    for (EvqMsgPtr frame = std::move(first); frame; frame = GUI_pollFrame(GUI_queue())) {
        batch.frames[batch.count++] = std::move(frame);
        if (batch.count == kBatchSize)
            break;
    }
    return batch;
}

bool isRedraw(const Batch& batch, std::size_t index)
{
    return index < batch.count && GUI_frameKind(*batch.frames[index]) == GUI_MSG_REDRAW;
}

/// Handles a batch, with one redraw for each run of redraw messages. False when a message ended the thread's turn.
bool handleBatch(const Batch& batch)
{
    for (std::size_t index = 0; index < batch.count; ++index) {
        // Frames behind the leave message in the same batch are dropped with it.
        if (!kSecondBuild && GUI_frameKind(*batch.frames[index]) == GUI_MSG_LEAVE)
            return false;
        // A redraw is skipped when the next frame is one too: of key, redraw, redraw, key, the
        // second redraw is handled. A run split between two batches is drawn once in each.
        if (!isRedraw(batch, index) || !isRedraw(batch, index + 1))
            GUI_handleFrame(*batch.frames[index]);
    }
    GUI_checkpoint(Checkpoint::BatchEnd);
    return true;
}

void runSession()
{
    GUI_beginGuiSession();
    for (bool owner = true; owner && !GUI_threadMustEnd();) {
        GUI_checkpoint(Checkpoint::Waiting);
        owner = handleBatch(takeBatch(GUI_waitForFrame(GUI_queue())));
    }
    GUI_closeGuiQueue();
}

/// The first owner is named only now, so that the charging display never runs beside the browser's start.
[[noreturn]] void takeTurnsWithChargingDisplay()
{
    GUI_handScreenTo(GUI_probeFirstOwner());
    for (;;) {
        GUI_takeScreen(ScreenOwner::Gui);
        WIN_clearTalkKeys();
        runSession();
        GUI_handScreenTo(ScreenOwner::Charging);
    }
}

void handleInput(int kind, std::uint32_t data)
{
    GUI_checkpoint(Checkpoint::KeyFilter);
    if (isKeyMessage(kind))
        GUI_filterKey(kind, static_cast<Key>(data));
    else
        GUI_handleMessage(kind, data);
}

}  // namespace

void GUI_guiThread()
{
    GUI_startGuiThread();
    // Not if constexpr: each build compiles both paths, so the helpers of both count as used in each.
    if (kSecondBuild)
        runSession();
    else
        takeTurnsWithChargingDisplay();
}

void GUI_initScreenResources()
{
    APP_buildDeviceName();
    T2K_Init();
    FNT_loadFontFile(kDefaultFontPath);
    SET_initSettingsCache();
}

void GUI_startGuiThread()
{
    // With the browser already started, the blocks are cleared instead of being created a second
    // time.
    if (GUI_isBrowserStarted())
        GUI_clearSharedBlocks();
    else
        GUI_createSharedBlocks();
    if (IsBatteryChargerConeccted())
        GUI_syncChargingLed();
    GUI_initBrowser();
    LOC_loadBuiltinPhrases();
    WIN_editInitKeyMaps();
    GUI_loadLanguageFiles();
    FNT_loadFontFile(kLocaleFontPath);
}

void GUI_beginGuiSession()
{
    GUI_resetLongPresses();
    GUI_openGuiQueue();
    GUI_postHref(GUI_currentApp(), "event=APP_REQUEST&amp;target=basic");
    GUI_postHref(
        GUI_currentApp(),
        Href("href=basic&amp;card=startup").add("icsig", GUI_signalIcon()).add("icbat", GUI_batteryLevelIcon()));
    APP_requestGuiRefresh();
    SK_handleEvent("STOP_RX", nullptr);
    SK_handleEvent("STOP_TX", nullptr);
    APP_syncAccessoryState(true);
    GUI_reloadChangedRingLists();
}

void GUI_handleFrame(const EvqMsg& frame)
{
    const int kind = GUI_frameKind(frame);
    // Noted before the frame is handled, so the progress record names the message being worked on
    // even if its handler does not return.
    GUI_progress().lastKind = kind;
    GUI_checkpoint(Checkpoint::MessageBegin);
    // The order of the kinds matters: those above GUI_MSG_REDRAW are commands. A redraw needs no
    // data and gets 0, while other input without data is dropped.
    if (kind > GUI_MSG_REDRAW)
        GUI_handleCommand(frame);
    else if (const auto data = GUI_frameData(frame); data || kind == GUI_MSG_REDRAW)
        handleInput(kind, data.value_or(0));
}

int GUI_handleWaitingMessages()
{
    std::size_t total = 0;
    // Handling a batch may queue more frames, so the poll is repeated until it finds nothing.
    // Unlike runSession, this never waits for a frame.
    while (EvqMsgPtr first = GUI_pollFrame(GUI_queue())) {
        const Batch batch = takeBatch(std::move(first));
        // The whole batch is counted, including redraws that were merged.
        total += batch.count;
        if (!handleBatch(batch))
            GUI_closeGuiQueue();
    }
    return static_cast<int>(total);
}
