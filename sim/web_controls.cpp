/*
 * Adds the routes by which a browser or curl presses keys, sets switches and reads the state and
 * the screen of a simulated telephone. The key and switch handlers check the name first and the
 * number next, and touch the phone only when both hold, so a refused request changes nothing
 * there. One table of switches serves both the setting and the JSON of the state, so a new row
 * shows up in both. The handlers hold a reference to the phone, which must outlive them.
 */
#include "sim/web_controls.h"

#include "base/format.h"
#include "base/text.h"
#include "lib5183/device_control.h"
#include "platform/host/host.h"
#include "sim/display.h"
#include "sim/phone.h"

#include <fstream>
#include <httplib.h>

namespace {

using httplib::Request;
using httplib::Response;

constexpr int kLongestHoldMs = 30'000, kLargestScale = 8;

// A setting with values from 0 to `largest`, inclusive. Plain function pointers accept lambdas
// without captures and let the table be constexpr.
struct Switch {
    std::string_view name;
    int largest;
    int (*get)(Phone&);
    void (*set)(Phone&, int value, const Request&);
};

// The accessory is a template argument because a lambda that captured it could not become a
// function pointer.
template <Accessory kAccessory>
constexpr Switch accessorySwitch(std::string_view name)
{
    return {name, 1, [](Phone& phone) -> int { return phone.accessories.isConnected(kAccessory); },
            [](Phone& phone, int value, const Request&) { phone.connect(kAccessory, value); }};
}

std::string parameter(const Request& request, const char* name, const char* fallback)
{
    return request.has_param(name) ? request.get_param_value(name) : fallback;
}

void setCall(Phone& phone, int ringing, const Request& request)
{
    if (ringing)
        phone.calls.ring(parameter(request, "name", "Ada Lindqvist"), parameter(request, "number", "5550142"));
    else
        phone.calls.hangUp();
}

void setBattery(Phone& phone, int percent, const Request&)
{
    phone.audio.setBatteryPercent(percent);
    // The status follows the percentage alone: 100 gives full and 99 gives charging, whatever the
    // charger switch says.
    phone.accessories.setChargingStatus(percent == 100 ? CHARGING_STATUS_FULL : CHARGING_STATUS_CHARGING);
}

// The signal goes up to kNoSignal, 5, one past the 4 full bars, so value=5 takes the network away.
constexpr Switch kSwitches[] = {
    {"call", 1, [](Phone& phone) -> int { return phone.calls.call().state > CALL_STATE_IDLE; }, setCall},
    accessorySwitch<Accessory::Charger>("charger"),
    accessorySwitch<Accessory::Dock>("dock"),
    accessorySwitch<Accessory::Usb>("usb"),
    accessorySwitch<Accessory::Headset>("headset"),
    {"battery", 100, [](Phone& phone) { return phone.audio.batteryPercent(); }, setBattery},
    {"signal", WlanManager::kNoSignal, [](Phone& phone) { return phone.wlan.signal(); },
     [](Phone& phone, int bars, const Request&) { phone.wlan.setSignal(bars); }},
    {"registration", 1, [](Phone&) { return SIG3_getRegisterOk(); },
     [](Phone& phone, int value, const Request&) { phone.calls.setRegistered(value); }},
};

void refuse(Response& response, const std::string& reason)
{
    response.status = 400;
    response.set_content(reason + "\n", "text/plain");
}

void refuseName(Response& response, const auto& table)
{
    std::string reason = "Unknown name. Use one of:";
    for (const auto& row : table)
        reason.append(" ").append(row.name);
    refuse(response, reason);
}

/// A parameter from `smallest` to `largest`; when it is anything else, the request is refused.
std::optional<int> number(const Request& request, Response& response, const char* name, int smallest, int largest,
                          const char* fallback)
{
    const std::optional<int> value = parseNumber(parameter(request, name, fallback));
    // An empty optional compares less than any number, so text that does not parse fails here too.
    if (value >= smallest && value <= largest)
        return value;
    refuse(response, formatText("%s must be a number from %d to %d", name, smallest, largest));
    return std::nullopt;
}

void onKey(Phone& phone, const Request& request, Response& response)
{
    const KeypadKey* key = SIM_findKey(request.matches[1].str());
    if (!key)
        return refuseName(response, SIM_keys());
    // Checked before the press, so that a bad hold cannot leave a key down.
    const std::optional<int> holdMs = number(request, response, "hold", 0, kLongestHoldMs, "0");
    if (!holdMs)
        return;
    // A plain tap matches no suffix and so runs both halves: hold=500 presses, waits 500 ms and
    // releases. With /up the wait comes before the release, with /down after the press.
    if (request.matches[2] != "/up")
        phone.press(*key);
    std::this_thread::sleep_for(std::chrono::milliseconds(*holdMs));
    if (request.matches[2] != "/down")
        phone.keypad.release(*key);
}

void onSwitch(Phone& phone, const Request& request, Response& response)
{
    const Switch* row = std::ranges::find(kSwitches, request.matches[1].str(), &Switch::name);
    if (row == std::end(kSwitches))
        return refuseName(response, kSwitches);
    // A missing value means 1, which connects the dock but sets the battery to 1 percent.
    if (const std::optional<int> value = number(request, response, "value", 0, row->largest, "1"))
        row->set(phone, *value, request);
}

void onState(Phone& phone, const Request&, Response& response)
{
    // The object stays open here; each row brings its own leading comma, and the brace comes last.
    std::string json =
        formatText(R"({"running":%d,"brightness":%d,"vibrator":%d)", phone.init.guiPid() != 0,
                   host_readRegister(&HostHardware::brightness), host_readRegister(&HostHardware::vibrator));
    for (const Switch& row : kSwitches)
        json += formatText(R"(,"%s":%d)", std::string(row.name).c_str(), row.get(phone));
    response.set_content(json + "}\n", "application/json");
}

void onScreen(const Request& request, Response& response)
{
    response.set_header("Cache-Control", "no-store");
    if (const std::optional<int> scale = number(request, response, "scale", 1, kLargestScale, "1"))
        response.set_content(SIM_encodePng(SIM_readScreen(), *scale), "image/png");
}

void onPage(const Request&, Response& response)
{
    // Read anew for each request, so an edit to the page shows at the next reload.
    std::ifstream page(PHONE_SIM_SOURCE_DIR "/handset.html");
    response.set_content(std::string(std::istreambuf_iterator<char>(page), {}), "text/html");
}

/// The library waits for the body of a POST that gives no length, as curl's does; these routes never read one.
void postWithoutBody(httplib::Server& routes, const char* pattern, const httplib::Server::Handler& handler)
{
    // Copies the handler, since the route outlives this call's reference.
    routes.Post(pattern, [handler](const Request& request, Response& response, const httplib::ContentReader&) {
        handler(request, response);
    });
}

}  // namespace

void SIM_addWebControls(Phone& phone)
{
    httplib::Server& routes = phone.web.routes();
    routes.Get("/", onPage);
    routes.Get("/screen.png", onScreen);
    routes.Get("/state", std::bind_front(onState, std::ref(phone)));
    postWithoutBody(routes, "/key/([^/]*)(/down|/up)?", std::bind_front(onKey, std::ref(phone)));
    postWithoutBody(routes, "/switch/(.*)", std::bind_front(onSwitch, std::ref(phone)));
}
