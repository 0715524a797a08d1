#include "gui/program/signals.h"

#include "base/build_variant.h"
#include "gui/markup/draw/screen.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "gui/threads/restart_cycle.h"
#include "gui/threads/shared_blocks.h"
#include "gui/threads/threads.h"
#include "lib5183/utilities.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

sigset_t servedSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGHUP, SIGTERM, kEntryWakeSignal})
        sigaddset(&set, signal);
    if constexpr (kSecondBuild)
        sigaddset(&set, SIGUSR2);
    return set;
}

[[noreturn]] void terminate()
{
    GUI_closeFrameBuffer();
    GUI_shutdownCleanup();
    GUI_exit(0);
}

}  // namespace

void GUI_holdSignals()
{
    std::signal(SIGUSR1, SIG_IGN);
    sigset_t held = servedSignals();
    if constexpr (kSecondBuild)
        sigaddset(&held, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

void GUI_serveSignal()
{
    const sigset_t served = servedSignals();
    if (int signal = 0; sigwait(&served, &signal) == 0)
        GUI_onSignal(signal);
}

void GUI_onSignal(int signal)
{
    switch (signal) {
    case SIGHUP: GUI_logThreadIds(); break;
    case SIGTERM: terminate();
    case SIGUSR2:
        if constexpr (kSecondBuild)
            GUI_endWorkers();
        break;
    default: break;
    }
}

void GUI_shutdownCleanup()
{
    if (!GUI_flags().chargerMode)
        GUI_showShutdownPicture();
    GUI_closeGuiQueue();
    GUI_removeGuiBlock();
}

void GUI_exit(int status)
{
    std::fflush(stdout);
    _exit(status);
}

void GUI_exitForReboot(int reason)
{
    nprintf("LD reboot: %d\n", reason);
    GUI_exit(1);
}

void GUI_removeBlockAndExit()
{
    GUI_removeGuiBlock();
    GUI_exit(0);
}
