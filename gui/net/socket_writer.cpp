#include "gui/net/socket_writer.h"

#include "base/text.h"
#include "gui/threads/threads.h"
#include "lib5183/sockets.h"

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <poll.h>

namespace {

constexpr std::size_t kMaxSend = 0x7FFF;  // NU_Send narrows its length to 16 bits
constexpr std::chrono::seconds kSendLimit{10};
constexpr std::size_t kFormatSize = 300;
constexpr std::size_t kMaxBuffered = 398;

bool canSendAgain(int socket)
{
    return (errno == EAGAIN || errno == EINTR) && GUI_waitForDescriptor(socket, POLLOUT, kSendLimit);
}

}  // namespace

bool HTTP_sendBytes(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        const int sent = NU_Send(socket, bytes.data(), static_cast<int>(std::min(bytes.size(), kMaxSend)), 0);
        if (sent > 0)
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        else if (!canSendAgain(socket))
            return false;
    }
    return true;
}

void GUI_socketPrintf(SocketWriter& writer, const char* format, ...)
{
    std::array<char, kFormatSize> formatted{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(formatted.data(), formatted.size(), format, arguments);
    va_end(arguments);

    const std::string_view text = fieldView(formatted);
    if (writer.measuring) {
        writer.measured += text.size();
        return;
    }
    if (writer.buffer.size() + text.size() > kMaxBuffered)
        GUI_socketFlush(writer);
    writer.buffer += text;
}

void GUI_socketFlush(SocketWriter& writer)
{
    HTTP_sendBytes(writer.socket, writer.buffer);
    writer.buffer.clear();
}
