#include "gui/runtime/state.h"

#include "lib5183/gui_block.h"

namespace {

GuiFlags flags;
GuiProgress progress;
NetworkStatistics networkStatistics;

}  // namespace

GuiFlags& GUI_flags()
{
    return flags;
}

bool GUI_isKeypadLocked()
{
    return GUI_getKeypadLockStatus() == 1;
}

NetworkStatistics& GUI_networkStatistics()
{
    return networkStatistics;
}

GuiProgress& GUI_progress()
{
    return progress;
}

void GUI_checkpoint(Checkpoint place)
{
    progress.checkpoint.store(place, std::memory_order_relaxed);
}

std::string GUI_describeProgress()
{
    return std::to_string(progress.lastKind) + ' ' + std::to_string(static_cast<int>(progress.checkpoint.load())) +
           ' ' + std::to_string(progress.lastBrowserKind);
}
