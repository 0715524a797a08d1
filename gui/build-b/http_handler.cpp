#include "gui/build-b/http_handler.h"

#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/runtime/queue.h"
#include "lib5183/sockets.h"
#include "platform/platform.h"

#include <sys/socket.h>
#include <syslog.h>

HttpdConnection HTTPD_openConnection(int socket)
{
    return {[socket](std::span<char> buffer) {
        return NU_Recv(socket, buffer.data(), static_cast<int>(buffer.size()), MSG_DONTWAIT);
    }};
}

void HTTPD_handleRequest(HttpdConnection& connection, HttpdMethod method)
{
    constexpr std::string_view kObjectField = "XML=";
    const auto credentials = HTTPD_readBasicCredentials(connection);
    if (!credentials || !GUI_authenticate(*credentials) || method != HttpdMethod::Post)
        return;
    std::string body = HTTPD_readFormBody(connection);
    body.erase(0, body.find_first_not_of('\r'));
    plat_log(LOG_DEBUG, ">>> AUTO: HTTP_POST=%s\n", body.c_str());
    if (startsWithNoCase(body, kObjectField))
        GUI_runOnGuiThread([object = body.substr(kObjectField.size())] { QXX_acceptPushedObject(object, false); });
}
