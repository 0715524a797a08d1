#include "lib5183/call_events.h"
#include "lib5183/gui_messages.h"
#include "tests/support/phone_services.h"

#include <functional>

using namespace testing;

namespace {

/// A card that a server gives in answer to everything. Its End key leaves the application, its soft key opens another.
constexpr const char* kServedCard = R"(<card><window width="wide"><title>Served</title></window><keybindings>
    <item onpick="event=APP_REQUEST&amp;amp;target=settings">Options</item>
    <item id="KEY_ONHOOK" onpick="event=APP_RELEASE"/></keybindings></card>)";

/// A card whose soft key is an event of the server's.
std::string askingCard(const std::string& title)
{
    return httpOk("<card><window width=\"wide\"><title>" + title + R"(</title></window><keybindings>
        <item onpick="event=NEXT">Next</item>
        <item id="KEY_ONHOOK" onpick="event=APP_RELEASE"/></keybindings></card>)");
}

class FetchedCardsTest : public ServicesTest {
protected:
    /// Makes a path of the server the current application.
    void openApp(const std::string& scheme, const std::string& path)
    {
        const std::string address = server.url(path).substr(std::string_view("http://").size());
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF,
                           ("event=APP_REQUEST&amp;target=" + scheme + address).c_str());
    }

    /// Waits until the server has been told of an event `times` times and gui has done with the last answer, whose
    /// connection gui closes only after handing the document on. `sockets` is what gui holds without a fetch.
    void awaitAnswerTo(const std::string& event, int sockets, int times = 1)
    {
        const auto tells = [&](const std::string& target) { return target.find("event=" + event) != target.npos; };
        ASSERT_TRUE(waitFor([&] { return std::ranges::count_if(server.targets(), tells) >= times; }))
            << PrintToString(server.targets());
        ASSERT_TRUE(waitFor([&] { return guiSockets() <= sockets; }));
        settle();
    }

    /// Starts an application whose server answers everything with kServedCard; `sockets` is what gui held before.
    void openServedApp(int& sockets)
    {
        server.reply("/app", httpOk(kServedCard));
        boot();
        sockets = guiSockets();
        openApp("btxml://", "/app");
        ASSERT_TRUE(shows("Served"));
    }

    /// The paths and queries of the requests for a path of the server, from the `from`th request on.
    std::vector<std::string> targetsOf(const std::string& path, std::size_t from) const
    {
        std::vector<std::string> targets = server.targets();
        targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(from));
        std::erase_if(targets, [&](const std::string& target) { return !target.starts_with(path + "?"); });
        return targets;
    }

    int onHookEvents() const { return phone.calls.events.count(&CallEvent::code, SK_CODE_KEY_ONHOOK); }
};

TEST_F(FetchedCardsTest, AServersCardIsShownAndWhatIsTypedGoesBackEncoded)
{
    server.reply("/app", httpOk(R"(<card><window width="wide"><title>Your name</title>
        <item type="input" flags="AN" name="who" value="A&amp;B " onpick="event=SEND"/></window></card>)"));
    boot();
    openApp("btxml://", "/app");
    ASSERT_TRUE(shows("Your name"));

    server.hold("/app");  // The key is an event too, and the same card in reply would empty the field.
    type("2");
    press("select");
    const auto sent = AllOf(StartsWith("/app?"), HasSubstr("event=SEND"), HasSubstr("who=A%26B%20a"));
    ASSERT_TRUE(waitFor([&] { return Value(server.targets(), Contains(sent)); })) << PrintToString(server.targets());
    server.reply("/app", httpOk(R"(<card><window width="wide">Thank you</window></card>)"));
    EXPECT_TRUE(shows("Thank you"));
}

TEST_F(FetchedCardsTest, ACardsReferencesAndBytesAreCharactersNotInlineCodes)
{
    server.reply("/app",
                 httpOk("<card><window width=\"wide\"><title>Codes</title>timer:&#128;&#129;&#128;&#128; end<br/>"
                        "\x80\x8A\x64\x80pen &#8364;</window></card>"));
    boot();
    openApp("btxml://", "/app");
    EXPECT_TRUE(shows("timer:\u0080\u0081\u0080\u0080 end"));
    EXPECT_TRUE(shows("\uFFFD\uFFFDd\uFFFDpen €"));
    saveScreen("card-characters");
}

TEST_F(FetchedCardsTest, AServiceObjectGoesToItsOwnApplication)
{
    server.reply("/page", httpOk("<NorvoIPPhoneText><Title>News</Title><Text>All well</Text></NorvoIPPhoneText>"));
    boot();
    openApp("http://", "/page");
    EXPECT_TRUE(shows("All well"));
}

// Cut to fit, the address would ask the server for another card than the one named.
TEST_F(FetchedCardsTest, AnAddressTooLongToCarryIsNotFetchedAtAll)
{
    server.reply("/app", httpOk(kServedCard));
    server.reply("/page", httpOk(textObject("Paged")));
    boot();
    const std::pair<const char*, const char*> cases[] = {{"qxxml://", "Paged"}, {"btxml://", "Served"}};
    for (const auto& [scheme, shown] : cases) {
        const std::string path = std::string(scheme) == "qxxml://" ? "/page" : "/app";
        openApp(scheme, path + "?long=" + std::string(400, 'x'));
        settle();
        openApp(scheme, path + "?short=1");
        ASSERT_TRUE(shows(shown));
        press("onhook");
        ASSERT_TRUE(showsIdleScreen());
    }
    EXPECT_THAT(server.targets(),
                AllOf(Contains("/page?short=1"), Contains(StartsWith("/app?short=1&")), Each(Not(HasSubstr("long")))));
}

TEST_F(FetchedCardsTest, TheAnswerToTheEndOfAnApplicationLeavesTheIdleScreenAndItsKeysAlone)
{
    int sockets = 0;
    ASSERT_NO_FATAL_FAILURE(openServedApp(sockets));

    press("onhook");
    awaitAnswerTo("APP_EXIT", sockets);
    saveScreen("late-card-after-end");
    EXPECT_FALSE(isShown("Served"));
    ASSERT_TRUE(showsIdleScreen());
    const int before = onHookEvents();
    press("onhook");
    EXPECT_TRUE(waitFor([&] { return onHookEvents() > before; }));
}

TEST_F(FetchedCardsTest, TheAnswerToACoveredApplicationLeavesWhatCoversIt)
{
    int sockets = 0;
    ASSERT_NO_FATAL_FAILURE(openServedApp(sockets));

    const struct {
        std::function<void()> cover;
        const char* shown;
        const char* leave;
    } coverings[] = {
        {[&] { phone.web.push(textObject("Pushed")); }, "Pushed", "Back"},
        {[&] { pressSoftKey("Options"); }, "Phone Settings", "Exit"},
    };
    int times = 0;
    for (const auto& [cover, shown, leave] : coverings) {
        cover();
        awaitAnswerTo("APP_SUSPEND", sockets, ++times);
        saveScreen("late-card-under-" + std::string(leave));
        EXPECT_TRUE(isShown(shown));
        EXPECT_FALSE(isShown("Served"));
        pressSoftKey(leave);
        ASSERT_TRUE(shows("Served")) << "the application's own answer to its return is shown";
    }
}

TEST_F(FetchedCardsTest, AnApplicationWhoseFirstRequestFailsLeavesTheIdleScreenItsKeys)
{
    int port = 0;
    const UniqueFd refusing = bindLoopbackPort(port);
    server.reply("/missing", "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<html>Gone</html>");
    server.reply("/declared", httpOk("<?xml version=\"1.0\"?><card><window>Dropped</window></card>"));
    const auto onServer = [&](const char* path) { return server.url(path).substr(std::string_view("http://").size()); };
    const std::pair<std::string, const char*> targets[] = {
        {"127.0.0.1:" + std::to_string(port) + "/app", "Host Not Found"},
        {onServer("/missing"), "Not Available"},
        {onServer("/declared"), "Not Available"},
    };
    boot();
    const int sockets = guiSockets();
    for (const auto& [target, reason] : targets) {
        SCOPED_TRACE(target);
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF,
                           ("event=APP_REQUEST&amp;target=btxml://" + target).c_str());
        ASSERT_TRUE(shows(reason));
        ASSERT_TRUE(waitFor([&] { return guiSockets() <= sockets; }));
        ASSERT_TRUE(showsIdleScreen());
        saveScreen("first-request-failed");
        const int before = onHookEvents();
        press("onhook");
        EXPECT_TRUE(waitFor([&] { return onHookEvents() > before; })) << "End reaches call signalling";
        press("up");
        press("onhook");
        EXPECT_TRUE(showsIdleScreen());
        EXPECT_FALSE(softKeys().empty());
    }
}

TEST_F(FetchedCardsTest, AServerThatAnswersNothingIsAskedOnlyWhatTheKeysAsk)
{
    const struct {
        const char* path;
        const char* reply;
    } servers[] = {
        {"/closes", ""},
        {"/empty", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n"},
        {"/unended", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n"},
        {"/missing", "HTTP/1.0 404 Not Found\r\n\r\n"},
    };
    boot();
    const int sockets = guiSockets();
    int ended = 0;
    for (const auto& kind : servers) {
        const char* const path = kind.path;  // named, since a lambda below cannot capture a structured binding
        const char* const reply = kind.reply;
        SCOPED_TRACE(path);
        server.reply(path, askingCard("Asking"));
        openApp("btxml://", path);
        ASSERT_TRUE(shows("Asking"));
        const std::size_t before = server.targets().size();
        server.reply(path, reply);
        pressSoftKey("Next");
        ASSERT_TRUE(waitFor([&] { return !targetsOf(path, before).empty() && guiSockets() <= sockets; }));

        // The failure was reported before this key was pressed, so whatever it asked for has been asked by the time
        // the key's answer shows.
        server.reply(path, askingCard("Answered"));
        pressSoftKey("Next");
        ASSERT_TRUE(shows("Answered"));
        const std::string asked = path + std::string("?event=NEXT");
        EXPECT_THAT(targetsOf(path, before), ElementsAre(asked, asked));
        press("onhook");
        awaitAnswerTo("APP_EXIT", sockets, ++ended);
    }
}

}  // namespace
