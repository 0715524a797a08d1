// How the second build switches between the charging display and the normal screens: in cycles. The charging display
// runs to its end; then the workers run until a power-down to the charger ends them; then the next cycle starts.
//
// Both builds see these declarations, so that their callers need only `if constexpr`; the definitions are the second
// build's own, in gui/build-b/.
#pragma once

/// Runs the cycles for ever on the Entry thread, serving signals meanwhile.
[[noreturn]] void GUI_runRestartCycles(void (*mainThread)());

/// Asks the Entry thread to end the workers and show the charging display.
void GUI_requestPowerDown();
/// Ends the pushed-XML, GUI, HTTP and Main threads, one after the other. For the Entry thread.
void GUI_endWorkers();

/// The handler of SIGUSR1. It only marks the thread: ending it here could leave a lock held for good.
void GUI_onThreadExitSignal(int signal);
