#include "gui/program/startup.h"

int main()
{
    GUI_run();
}
