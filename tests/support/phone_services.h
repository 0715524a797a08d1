// The fixture of the XML services' system tests: a telephone, a scripted server, and short ways to write objects.
#pragma once

#include "base/text.h"
#include "lib5183/call_events.h"
#include "tests/support/phone_test.h"
#include "tests/support/scripted_server.h"
#include "tests/support/xml_objects.h"

#include <filesystem>

class ServicesTest : public PhoneTest {
protected:
    /// Boots with a services URL and opens it with the left key.
    void open(const std::string& url)
    {
        phone.config.edit([&](CfgSegment& config) { fillField(config.urls.services, url); });
        boot();
        press("left");
    }

    /// Serves an object, in which "@" stands for the server's address, and returns its URL.
    std::string serve(const std::string& path, std::string object, const std::string& headers = "")
    {
        for (std::size_t at = 0; (at = object.find('@', at)) != object.npos;)
            object.replace(at, 1, server.url());
        server.reply(path, httpOk(object, "Content-Type: text/xml\r\n" + headers));
        return server.url(path);
    }

    /// Waits until the server has been asked for a path with its query.
    [[nodiscard]] testing::AssertionResult isAskedFor(const std::string& target, int times = 1)
    {
        if (waitFor([&] { return std::ranges::count(server.targets(), target) >= times; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "asked only for " << testing::PrintToString(server.targets());
    }

    /// Waits until call signalling has had an event whose data begins with some bytes.
    [[nodiscard]] bool isSignalled(SkEventCode code, std::string_view data = "")
    {
        return waitFor([&] {
            return std::ranges::any_of(phone.calls.events.all(), [&](const CallEvent& event) {
                return event.code == code && event.data.starts_with(data);
            });
        });
    }

    /// Waits until the screen has at least `count` pixels of an RGB565 colour.
    [[nodiscard]] static bool showsColour(std::uint16_t colour, int count)
    {
        return waitFor([&] { return std::ranges::count(SIM_readScreen(), colour) >= count; });
    }

    /// The sockets that gui has open.
    int guiSockets() const
    {
        int sockets = 0;
        std::error_code closedMeanwhile;
        for (const auto& fd :
             std::filesystem::directory_iterator("/proc/" + std::to_string(phone.init.guiPid()) + "/fd"))
            sockets += fd.is_socket(closedMeanwhile);
        return sockets;
    }

    ScriptedServer server;
};
