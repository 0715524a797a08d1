/*
 * Runs GUI_run on the main thread and exits with status 0 if it returns.
 */
#include "gui/startup.h"

int main()
{
    GUI_run();
}
