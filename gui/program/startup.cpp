#include "gui/program/startup.h"

#include "base/build_variant.h"
#include "base/scope.h"
#include "gui/keys/keypad.h"
#include "gui/markup/draw/screen.h"
#include "gui/net/http_client.h"
#include "gui/power/display_power.h"
#include "gui/program/charging_display.h"
#include "gui/program/gui_thread.h"
#include "gui/program/platform_events.h"
#include "gui/program/signals.h"
#include "gui/push/push_thread.h"
#include "gui/runtime/helpers.h"
#include "gui/threads/restart_cycle.h"
#include "gui/threads/threads.h"
#include "lib5183/config_status.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

namespace {

constexpr const char* kStartLog = "/var/tmp/guistart";
constexpr int kExitCannotOpenScreen = 1;
constexpr int kExitCannotMapScreen = 4;

/// Appends a line in the form that the date command prints.
void appendStartTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char line[64] = {};
    std::strftime(line, sizeof line, "%a %b %e %H:%M:%S %Z %Y\n", localtime_r(&now, &local));
    if (const UniqueFile log{plat_fopenOwn(kStartLog, "a")})
        std::fputs(line, log.get());
}

void announceStart()
{
    if constexpr (kSecondBuild)
        plat_signalInit(SIGCONT);
    appendStartTime();
    plat_openLog("GUI");
    GUI_applySyslogLevel();
    if constexpr (!kSecondBuild)
        plat_signalInit(SIGCONT);
}

/// The body of a thread that the second build ends on every power-down.
template <void (*Body)()>
void worker()
{
    if constexpr (kSecondBuild)
        GUI_allowThreadEnd();
    Body();
}

}  // namespace

void GUI_run()
{
    GUI_holdSignals();
    GUI_noteThreadStart(GuiThread::Entry);
    announceStart();
    GUI_subscribeToEvents();
    GUI_initScreenResources();
    AppTask();
    if constexpr (kSecondBuild)
        GUI_runRestartCycles(worker<GUI_mainThread>);
    GUI_startThread(GuiThread::Charging, GUI_chargingThread);
    GUI_startThread(GuiThread::Main, GUI_mainThread);
    for (;;)
        GUI_serveSignal();
}

void AppTask()
{
    GUI_startThread(GuiThread::Keypad, [] {
        pthread_detach(pthread_self());  // the device may end it, and nobody waits for that
        keypad_report();
    });
    if (const FrameBufferResult result = GUI_openFrameBuffer(); result != FrameBufferResult::Mapped)
        GUI_exit(result == FrameBufferResult::CannotOpen ? kExitCannotOpenScreen : kExitCannotMapScreen);
    setUIActiveStatus(1);
    nprintf(">> GUI started\n");
    GUI_noteActivity();
    GUI_startMsClock();
}

void GUI_mainThread()
{
    GUI_startThread(GuiThread::Push, worker<GUI_pushThread>);
    GUI_startThread(GuiThread::Gui, worker<GUI_guiThread>);
    GUI_startThread(GuiThread::Http, worker<HTTP_receiveThread>);
    HTTP_connectLoop();
}
