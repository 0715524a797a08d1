#include "gui/threads/restart_cycle.h"

#include "gui/program/charging_display.h"
#include "gui/program/signals.h"
#include "gui/push/push_thread.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/timers.h"
#include "gui/threads/screen_owner.h"
#include "gui/threads/threads.h"
#include "platform/platform.h"

#include <atomic>
#include <utility>

namespace {

bool firstCycle = true;
std::atomic<bool> poweredDown;

bool isChargingDisplayDue()
{
    if (GUI_hasMarker(kGuiMarker))
        return false;
    return !std::exchange(firstCycle, false) || poweredDown || GUI_bootedOnCharger().value_or(true);
}

void chargingThread()
{
    if (!isChargingDisplayDue())
        return;
    poweredDown = false;
    GUI_startTickers();
    GUI_showChargingDisplay();
    GUI_setMarker(kGuiMarker);
    GUI_leaveChargingDisplay();
}

void runToEnd(GuiThread thread, void (*body)())
{
    GUI_startThread(thread, body);
    while (GUI_isThreadRunning(thread))
        GUI_serveSignal();
    GUI_joinThread(thread);
}

void endThreads(std::initializer_list<GuiThread> threads)
{
    for (const GuiThread thread : threads) {
        GUI_signalThread(thread, SIGUSR1);
        GUI_joinThread(thread);
    }
}

}  // namespace

void GUI_runRestartCycles(void (*mainThread)())
{
    // The charging display has no pushed-XML thread: a push finds its pipe unread, and the relay gives up at once.
    GUI_keepPushPipeUnread();
    for (;;) {
        // Installed before the threads start: a signal that is ignored would be lost, and its thread never joined.
        std::signal(SIGUSR1, GUI_onThreadExitSignal);
        runToEnd(GuiThread::Charging, chargingThread);
        runToEnd(GuiThread::Main, mainThread);
        // None is left after a whole power-down, but an early signal may have overtaken the start of these.
        endThreads({GuiThread::Push, GuiThread::Gui, GuiThread::Http});
        GUI_closeGuiQueue();
    }
}

void GUI_requestPowerDown()
{
    poweredDown = true;
    GUI_signalThread(GuiThread::Entry, SIGUSR2);
}

void GUI_endWorkers()
{
    endThreads({GuiThread::Push, GuiThread::Gui, GuiThread::Http, GuiThread::Main});
    plat_unlink(kGuiMarker);
}

void GUI_onThreadExitSignal(int signal)
{
    if (signal == SIGUSR1)
        GUI_markThreadToEnd();
}
