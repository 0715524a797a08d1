/*
 * Turns the charger's status into colour arguments for the status LED, and puts the battery
 * monitor in charging mode when the battery charges.
 */
#include "gui/power/charging_led.h"

#include "gui/app_hooks.h"
#include "lib5183/audio.h"
#include "lib5183/device_control.h"

void GUI_setChargingLed(ChargingLed state)
{
    constexpr int kFromCharger = 2;
    switch (state) {
    case ChargingLed::Charging: LED_Set_Status_Color(kFromCharger, 1, 0, 0); break;
    case ChargingLed::Full: LED_Set_Status_Color(kFromCharger, 1, 1, 0); break;
    case ChargingLed::Fault: LED_Set_Status_Color(kFromCharger, 0, 2, 0); break;
    }
}

void GUI_syncChargingLed()
{
    const int status = getChargingStatus();
    if (status == CHARGING_STATUS_CHARGING) {
        GUI_setChargingLed(ChargingLed::Charging);
        BAT_setChargingMode(true);
    } else {
        // A status that is neither charging nor full, a paused charge included, shows as a fault.
        GUI_setChargingLed(status == CHARGING_STATUS_FULL ? ChargingLed::Full : ChargingLed::Fault);
    }
}
