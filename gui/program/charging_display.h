// The screen of a telephone that is switched off on its charger: a large battery that fills, until the power key is
// held.
#pragma once

/// The primary build's thread: shows the display whenever it is given the screen, and hands the screen back.
void GUI_chargingThread();

/// Opens the GUI queue and shows the display. Returns, with the start-up picture drawn, when the user powers on.
void GUI_showChargingDisplay();
/// Plays the start tone, leaves the picture up for its length, and closes the GUI queue.
void GUI_leaveChargingDisplay();

/// What the display remembers from one second to the next.
struct ChargingAnimation {
    int frame = 0;  ///< within the cycle of the present battery level
    bool faultShown = false;
    bool chargingSeen = false;  ///< the alert for a full battery is still to be played
};

/// Brings the picture and the LED up to date with the charger, once a second.
void GUI_stepChargingAnimation(ChargingAnimation& animation);
