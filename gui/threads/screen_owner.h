// Which thread owns the screen and reads the GUI queue: the GUI thread or the charging display.
//
// The owner leaves a marker file, so that a gui that is restarted comes up with the screen it had.
#pragma once

#include <optional>

enum class ScreenOwner { Gui, Charging };

/// Exists while the telephone is switched on.
constexpr const char* kGuiMarker = "/var/tmp/guistat";
/// Exists while the charging display owns the screen. The second build does without it.
constexpr const char* kChargingMarker = "/var/tmp/chgstat";

/// Whether a marker file exists.
bool GUI_hasMarker(const char* path);
/// Creates a marker file.
void GUI_setMarker(const char* path);

/// Whether the boot loader says that the charger started the telephone; nothing when it cannot be asked.
std::optional<bool> GUI_bootedOnCharger();
/// Who owns the screen first, by the markers and the boot reason.
ScreenOwner GUI_probeFirstOwner();

/// Gives the screen to a thread. The caller no longer draws, and has closed the GUI queue.
void GUI_handScreenTo(ScreenOwner owner);
/// Waits for the calling thread's turn, then leaves its marker and deletes the other's.
void GUI_takeScreen(ScreenOwner owner);
