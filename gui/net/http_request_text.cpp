#include "gui/net/http_request_text.h"

#include "base/format.h"
#include "gui/app_hooks.h"
#include "gui/net/socket_writer.h"

namespace {

constexpr const char* kUserAgent = "User-Agent: NorvoBrowser/1.0\r\n";
constexpr const char* kModelLines = "x-NorvoIPPhoneModelName: NV-5183W\r\n"
                                    "x-NorvoIPPhoneDisplay: 176, 140, 16, C\r\n"
                                    "x-NorvoIPPhoneSDKVersion: 4.1.3\r\n";
constexpr const char* kAcceptLine =
    "Accept: x-NorvoIPPhone/Directory, x-NorvoIPPhone/Execute, x-NorvoIPPhone/IconMenu, x-NorvoIPPhone/IconFileMenu, "
    "x-NorvoIPPhone/Image, x-NorvoIPPhone/ImageFile, x-NorvoIPPhone/GraphicMenu, x-NorvoIPPhone/GraphicFileMenu, "
    "x-NorvoIPPhone/Input, x-NorvoIPPhone/Menu, x-NorvoIPPhone/Text, image/png, text/*\r\n";

/// Blanks and control characters would end the path or the line, and servers refuse a line with bytes beyond ASCII,
/// so all of them are percent-encoded.
std::string requestLine(std::string_view method, std::string_view path)
{
    constexpr unsigned char kDelete = 0x7F;
    std::string line = std::string(method) + " /";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= kDelete)
            line += formatText("%%%02x", byte);
        else
            line += c;
    }
    return line + " HTTP/1.0\r\n";
}

/// A value from the configuration, which any process may write: it ends at a line break, which would otherwise begin
/// a header line of its own.
std::string headerValue(std::string value)
{
    value.resize(std::min(value.find_first_of("\r\n"), value.size()));
    return value;
}

std::string capabilityLines()
{
    return std::string(kModelLines) + kAcceptLine + "Accept-Language: " + headerValue(APP_getLanguageTag()) +
           "\r\nAccept-Charset: utf-8," + headerValue(APP_getLocaleCharset()) + ";q=0.8\r\n";
}

}  // namespace

bool HTTP_sendGet(int socket, const HttpTarget& target, std::string_view cookieLine)
{
    std::string text = requestLine("GET", target.path) + kUserAgent + "Host:" + target.host;
    if (target.port != kHttpDefaultPort)
        text += ":" + std::to_string(target.port);
    text += "\r\n" + capabilityLines() + "Connection: Close\r\n";
    return HTTP_sendBytes(socket, text.append(cookieLine).append("\r\n"));
}

bool HTTP_sendPost(int socket, const HttpTarget& target, std::string_view form)
{
    const std::string text =
        requestLine("POST", target.path) + kUserAgent +
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) + "\r\n" +
        capabilityLines() + "\r\n";
    return HTTP_sendBytes(socket, text) && HTTP_sendBytes(socket, form);
}
