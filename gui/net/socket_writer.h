// Sending on a connected socket: at once, or formatted through a small buffer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// A connection that is being answered.
struct SocketWriter {
    int socket = -1;
    std::string buffer;        ///< Formatted and not yet sent.
    std::size_t measured = 0;  ///< The length of everything formatted while measuring.
    bool measuring = false;    ///< Count the text instead of sending it.
};

/// Sends all the bytes; false when the peer has gone or takes no more. Never raises SIGPIPE.
bool HTTP_sendBytes(int socket, std::string_view bytes);

/// Appends a formatted text of at most 299 characters, first sending what is buffered when it would not fit.
[[gnu::format(printf, 2, 3)]] void GUI_socketPrintf(SocketWriter& writer, const char* format, ...);

/// Sends what is buffered.
void GUI_socketFlush(SocketWriter& writer);
