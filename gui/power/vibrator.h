// The vibrator, as the user interface uses it.
#pragma once

#include "gui/threads/threads.h"
#include "lib5183/device_control.h"

/// Lets the user feel that vibrate is now on. Returns when the pulse is over.
inline void GUI_pulseVibrator()
{
    constexpr std::chrono::milliseconds kPulse{250};
    devicePowerCtrl(DEVICE_POWER_VIBRATOR, 1);
    GUI_sleep(kPulse);
    devicePowerCtrl(DEVICE_POWER_VIBRATOR, 0);
}
