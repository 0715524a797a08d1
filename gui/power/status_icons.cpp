/*
 * Builds the file names of the battery and signal pictures from the present readings.
 */
#include "gui/power/status_icons.h"

#include "base/format.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"

std::string GUI_batteryLevelIcon()
{
    const int level = getBatteryLevel();
    // Levels 0 and 1 share picture 0; above that, the picture's number is one less than the level.
    return level < 0 || level > BATTERY_LEVEL_MAX ? "" : formatText("icon_battery%d.png", std::max(level - 1, 0));
}

std::string GUI_signalIcon()
{
    constexpr int kStrongest = 4;
    const int strength = GUI_getSigStrength();
    return strength > kStrongest ? "icon_nosignal.png" : formatText("icon_signal_%d.png", strength);
}
