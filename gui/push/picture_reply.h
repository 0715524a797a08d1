// Answers an HTTP peer with a picture.
#pragma once

struct SocketWriter;

/// Sends the first 2,048 bytes of the logo file.
void GUI_SendLogo(SocketWriter& connection);

/// Sends the screen as a BMP file.
void GUI_SendScreen(SocketWriter& connection);
