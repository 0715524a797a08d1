#include "sim/web_server.h"

#include "base/text.h"
#include "lib5183/push_relay.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <httplib.h>
#include <optional>

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kUnauthorized = 401, kBadRequest = 400, kNotFound = 404, kTooLarge = 413, kGatewayTimeout = 504;
constexpr std::string_view kObjectField = "XML=";
constexpr const char* kNoObject = "A push is an XML object, sent as it is or as the field XML of a form.\n";
constexpr const char* kNoAnswer =
    "The telephone gave no answer: it reads no pushes while it is off, or it did not show the object.\n";
constexpr const char* kNoScreenshot =
    "The telephone gave no screen shot: it reads no requests while it is off, or it could not take one.\n";
constexpr const char* kAuthorizationHeader = "Authorization";
constexpr const char* kChallenge = "Basic realm=\"telephone\"";
constexpr const char* kRefusal = "<NorvoIPPhoneError Number=\"4\" />";

/// Room for the field that holds the longest object that gui takes, even with every character of it escaped.
constexpr std::size_t kEscapedLength = 3;
constexpr std::size_t kPushBodyLimit = kObjectField.size() + kEscapedLength * PUSH_OBJECT_MAX_LENGTH;

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

/// A sample page from the source tree, or a picture that the build rendered.
std::string samplePage(const std::string& name)
{
    std::ostringstream contents;
    for (const char* folder : {PHONE_SIM_SOURCE_DIR "/pages/", PHONE_SIM_BINARY_DIR "/pages/"})
        if (std::ifstream file{folder + name, std::ios::binary})
            contents << file.rdbuf();
    return contents.str();
}

const char* contentTypeOf(std::string_view name)
{
    return name.ends_with(".png") ? "image/png" : name.ends_with(".bmp") ? "image/bmp" : "text/xml";
}

std::string echoOf(const httplib::Params& query)
{
    std::string text;
    for (const auto& [name, value] : query)
        text.append(name).append(" = ").append(value).append("\n");
    return "<NorvoIPPhoneText><Title>Received</Title><Text>" + replaced(replaced(text, "&", "&amp;"), "<", "&lt;") +
           "</Text></NorvoIPPhoneText>";
}

/// The "user:password" of a Basic authorization header.
std::string basicCredentials(std::string_view header)
{
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    constexpr unsigned kDigitBits = 6, kDigitMask = (1U << kDigitBits) - 1;
    std::string plain;
    unsigned bits = 0, count = 0;
    takeUntil(header, "Basic ");
    for (const char digit : takeUntil(header, "=")) {
        bits = bits << kDigitBits | (kDigits.find(digit) & kDigitMask);
        if ((count += kDigitBits) >= CHAR_BIT)
            plain += static_cast<char>(bits >> (count -= CHAR_BIT));
    }
    return plain;
}

/// The body of a request, read here rather than by the HTTP library, which refuses form bodies far shorter than the
/// objects that gui takes. Nothing when it is too long to keep.
std::optional<std::string> pushBody(const httplib::ContentReader& content)
{
    std::string body;
    bool whole = true;
    content([&](const char* data, std::size_t size) {
        whole = whole && body.size() + size <= kPushBodyLimit;
        if (whole)
            body.append(data, size);
        return true;  // the rest is read and dropped, so that the client hears the answer
    });
    return whole ? std::optional(body) : std::nullopt;
}

/// What gui is given of a push: "XML=" and the object, which may be sent as it is or as the field of a form. A body
/// that holds neither is passed on for gui to refuse.
std::string pushedObject(const std::string& body)
{
    if (body.find('<') != std::string::npos)  // not encoded
        return startsWithNoCase(body, kObjectField) ? body : std::string(kObjectField) + body;
    httplib::Params form;
    httplib::detail::parse_query_text(body, form);
    // The name is taken in any case, as the telephone takes the field of a body that is not encoded.
    const std::string_view name = textHead(kObjectField, kObjectField.size() - 1);
    const auto object = std::ranges::find_if(form, [&](const auto& field) { return equalsNoCase(field.first, name); });
    return object == form.end() ? body : std::string(kObjectField) + object->second;
}

/// The answer to a request that came without credentials, as the telephone gives one whose credentials it refused.
void askForCredentials(httplib::Response& response)
{
    response.status = kUnauthorized;
    response.set_header("WWW-Authenticate", kChallenge);
    response.set_content(kRefusal, "text/xml");
}

/// Gui reads an object from its first '<'.
std::size_t objectLength(std::string_view body)
{
    const std::size_t start = body.find('<');
    return startsWithNoCase(body, kObjectField) && start != body.npos ? body.size() - start : 0;
}

/// Answers a push whose object gui would cut, rather than relay a part of it.
bool refuseLongObject(const std::optional<std::string>& body, httplib::Response& response)
{
    if (body && objectLength(*body) <= PUSH_OBJECT_MAX_LENGTH)
        return false;
    const std::string length = body ? std::to_string(objectLength(*body)) : "more";
    response.status = kTooLarge;
    response.set_content("The telephone takes objects of up to " + std::to_string(PUSH_OBJECT_MAX_LENGTH) +
                             " bytes; this one has " + length + ".\n",
                         "text/plain");
    return true;
}

}  // namespace

// The HTTP library comes ready built, so the thread sanitizer sees its calls into libc but not the atomic operations
// that order them. This concerns the simulator alone: gui does not link the library and has no suppressions.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libcpp-httplib.so\n";
}

WebServer::WebServer(WebSettings settings) : settings_(std::move(settings)), server_(new httplib::Server)
{
    // The library's own choice would let a second simulator share the port.
    server_->set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    server_->set_keep_alive_max_count(1);
    const int port = settings_.port == 0                                ? server_->bind_to_any_port(kLoopback)
                     : server_->bind_to_port(kLoopback, settings_.port) ? settings_.port
                                                                        : -1;
    if (port < 0)
        throw std::runtime_error("port " + std::to_string(settings_.port) + " is in use; choose another with --port");
    url_ = std::string("http://") + kLoopback + ":" + std::to_string(port);

    addServiceRoutes();
    server_->Post("/push", [this](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& content) {
        auto body = pushBody(content);
        if (body)
            body = pushedObject(*body);
        if (!refuseLongObject(body, response))
            serveRelay(*body, request, response);
    });
    server_->Get("/screenshot",
                 [this](const auto& request, auto& response) { serveRelay("Screenshot", request, response); });
}

WebServer::~WebServer()
{
    stop();
}

void WebServer::start()
{
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())  // until then it would not notice being stopped
        std::this_thread::yield();
}

void WebServer::stop()
{
    if (!thread_.joinable())
        return;
    server_->stop();
    thread_.join();
}

std::string WebServer::publish(const std::string& name, const std::string& contents)
{
    const std::lock_guard lock(pagesMutex_);
    pages_[name] = contents;
    return url_ + "/pages/" + name;
}

PushAnswer WebServer::relay(const std::string& body, const std::string& user, const std::string& password)
{
    const std::lock_guard oneAtATime(relayMutex_);
    std::string answer(PUSH_ANSWER_SIZE, '\0');
    const int result = GUI_Handle_HTTP_Post(body.c_str(), user.c_str(), password.c_str(), answer.data());
    if (body != "Screenshot" || result != PUSH_RESULT_OK)
        answer.resize(fieldView(answer).size());
    return {result, answer};
}

PushAnswer WebServer::push(const std::string& object)
{
    return relay("XML=" + object, settings_.pushUser, settings_.pushPassword);
}

void WebServer::addServiceRoutes()
{
    const auto route = [this](const char* pattern, const httplib::Server::Handler& handler) {
        const auto noted = [this, handler](const httplib::Request& request, httplib::Response& response) {
            requests.add({request.method, request.path, request.target, request.body});
            handler(request, response);
        };
        server_->Get(pattern, noted).Post(pattern, noted);
    };
    route(R"(/pages/(\w[\w.-]*))",
          [this](const auto& request, auto& response) { servePage(request.matches[1], response); });
    route("/echo",
          [](const auto& request, auto& response) { response.set_content(echoOf(request.params), "text/xml"); });
    route("/authenticate", [this](const httplib::Request& request, httplib::Response& response) {
        const bool known = request.get_param_value("UserID") == settings_.pushUser &&
                           request.get_param_value("Password") == settings_.pushPassword;
        response.set_content(known ? "AUTHORIZED" : "DENIED", "text/plain");
    });
}

void WebServer::servePage(const std::string& name, httplib::Response& response)
{
    const std::lock_guard lock(pagesMutex_);
    const std::string page = pages_.contains(name) ? pages_[name] : samplePage(name);
    if (page.empty())
        response.status = kNotFound;
    else
        response.set_content(replaced(page, "{{base}}", url_), contentTypeOf(name));
}

void WebServer::serveRelay(const std::string& body, const httplib::Request& request, httplib::Response& response)
{
    // A client asks without credentials first, and sends them once it is asked for them. Nobody has been refused yet.
    if (!request.has_header(kAuthorizationHeader)) {
        askForCredentials(response);
        return;
    }
    const std::string credentials = basicCredentials(request.get_header_value(kAuthorizationHeader));
    std::string_view password = credentials;
    const std::string user(takeUntil(password, ":"));
    const PushAnswer answer = relay(body, user, std::string(password));

    // A refusal begins with a line that gives its length, which is framing and not part of the document.
    std::string_view document = answer.body;
    if (answer.result == PUSH_RESULT_NOT_AUTHORIZED || answer.result == PUSH_RESULT_BAD_OBJECT)
        takeUntil(document, "\r\n");
    if (answer.result == PUSH_RESULT_NOT_AUTHORIZED) {
        response.status = kUnauthorized;
        response.set_header("WWW-Authenticate", kChallenge);
    } else if (answer.result == PUSH_RESULT_BAD_OBJECT) {
        response.status = kBadRequest;
    } else if (answer.result == PUSH_RESULT_BAD_REQUEST) {
        response.status = kBadRequest;
        response.set_content(kNoObject, "text/plain");
        return;
    } else if (answer.result != PUSH_RESULT_OK) {
        response.status = kGatewayTimeout;
        response.set_content(body == "Screenshot" ? kNoScreenshot : kNoAnswer, "text/plain");
        return;
    }
    response.set_content(std::string(document), document.starts_with("BM") ? "image/bmp" : "text/xml");
}
