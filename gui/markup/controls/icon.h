// The icon control: a built-in spacer, a blinking text, or a picture whose frames lie side by side.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct ControlLists;
enum class WindowId : std::uint8_t;

/// Gives "period,text" (the period in tenths of a second) a slot for INL_blinkingText; slot 0 when none is free. The
/// slot is kept for the window whose text refers to it (`holder`) until that window's controls are destroyed.
int WIN_iconRegisterText(std::string_view definition, WindowId holder);

/// Gives up the blinking texts kept for a window, whose text is gone; a text that is still shown keeps its slot.
void WIN_iconReleaseTexts(const ControlLists& holder);

/// The index, for INL_builtInIcon, of the built-in icon with this name ("LTSPACE16").
std::optional<int> WIN_iconFindByName(std::string_view name);

/// The index of the first built-in icon with this code; the number of icons, which shows nothing, when none has it.
int WIN_iconFindByCode(int code);
