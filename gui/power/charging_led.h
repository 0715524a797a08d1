// What the status LED says about the charger.
#pragma once

enum class ChargingLed { Charging, Full, Fault };

/// Sets the LED.
void GUI_setChargingLed(ChargingLed state);
/// Sets the LED from the charger's present status, and tells the battery monitor when the battery is charging.
void GUI_syncChargingLed();
