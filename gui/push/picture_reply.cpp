#include "gui/push/picture_reply.h"

#include "base/scope.h"
#include "gui/net/socket_writer.h"
#include "gui/push/screen_dump.h"
#include "platform/platform.h"

#include <array>

namespace {

constexpr const char* kLogoPath = "/usr/share/graphics/norvo.png";
constexpr std::size_t kMaxLogoBytes = 2048;

void sendPicture(SocketWriter& connection, std::string_view bytes)
{
    GUI_socketPrintf(connection, "HTTP/1.1 200 OK\r\n");
    GUI_socketPrintf(connection, "Connection: close\r\n");
    GUI_socketPrintf(connection, "Content-Length: %d\r\nContent-Type: image/bmp\r\n\r\n",
                     static_cast<int>(bytes.size()));
    GUI_socketFlush(connection);
    HTTP_sendBytes(connection.socket, bytes);
}

}  // namespace

void GUI_SendLogo(SocketWriter& connection)
{
    std::array<char, kMaxLogoBytes> logo{};
    const UniqueFile file(plat_fopen(kLogoPath, "rbe"));
    sendPicture(connection, {logo.data(), file ? fread(logo.data(), 1, logo.size(), file.get()) : 0});
}

void GUI_SendScreen(SocketWriter& connection)
{
    const std::vector<std::uint8_t> dump = IMG_buildScreenBmp();
    sendPicture(connection, {reinterpret_cast<const char*>(dump.data()), dump.size()});
}
