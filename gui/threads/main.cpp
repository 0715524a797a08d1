/*
 * The process's first thread runs GUI_run; if that returns, the exit status is 0.
 */
#include "gui/threads/startup.h"

int main()
{
    GUI_run();
}
