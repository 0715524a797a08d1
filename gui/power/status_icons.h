// The pictures that show the battery level and the signal strength.
#pragma once

#include <string>

/// The picture of the present battery level; empty when the level is unknown.
std::string GUI_batteryLevelIcon();

/// The picture of the present signal strength.
std::string GUI_signalIcon();
