// The lowest layer of screen output: the mapped frame buffer, and the plane buffer on which whole-screen pictures
// (start-up, shutdown, charging) are put together without the browser. For any thread.
#pragma once

#include "platform/devices.h"

#include <cstdint>

struct DrawSurface;

constexpr int kScreenWidth = kDisplayWidth;
constexpr int kScreenHeight = kDisplayHeight;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

enum class FrameBufferResult { Mapped, CannotOpen, CannotMap };

/// Opens and maps the frame buffer, and logs a failure.
FrameBufferResult GUI_openFrameBuffer();
/// Closes the frame buffer's descriptor. The mapping stays, for the shutdown picture.
void GUI_closeFrameBuffer();
/// Called with true after the frame buffer is opened and with false before it is closed. This display needs nothing.
void GUI_displayHook(bool on);

/// While the screen is frozen nothing reaches the frame buffer.
void GUI_freezeScreen(bool frozen);

/// Copies what the frame buffer shows, whoever drew it. False when none is mapped.
bool GUI_copyFrameBuffer(DrawSurface& copy);

/// Copies kScreenPixels RGB565 pixels to the frame buffer.
void GUI_copySurfaceToFrameBuffer(const std::uint16_t* pixels);
/// Copies the browser's composed screen to the frame buffer.
void GUI_flushScreen();

/// Sets a pixel of the plane buffer; one outside the screen is ignored.
void GUI_setPlanePixel(int x, int y, std::uint16_t colour);
/// Copies the plane buffer to the frame buffer.
void GUI_flushPlaneBuffer();
/// Fills the plane buffer with an RGB565 colour and shows it.
void GUI_fillScreen(std::uint16_t colour);
/// Draws a picture file into the plane buffer, blending it with `background` where it is transparent, and shows it.
void GUI_drawImageFile(const char* name, int x, int y, std::uint16_t background);
/// Shows the shutdown picture and freezes the screen on it.
void GUI_showShutdownPicture();
