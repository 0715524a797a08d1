#include "lib5183/gui_messages.h"
#include "tests/support/phone_test.h"
#include "tests/support/scripted_server.h"

using namespace testing;

namespace {

class FetchedCardsTest : public PhoneTest {
protected:
    /// Makes a path of the server the current application.
    void open(const std::string& scheme, const std::string& path)
    {
        const std::string address = server.url(path).substr(std::string_view("http://").size());
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF,
                           ("event=APP_REQUEST&amp;target=" + scheme + address).c_str());
    }

    ScriptedServer server;
};

TEST_F(FetchedCardsTest, AServersCardIsShownAndWhatIsTypedGoesBackEncoded)
{
    server.reply("/app", httpOk(R"(<card><window width="wide"><title>Your name</title>
        <item type="input" flags="AN" name="who" value="A&amp;B " onpick="event=SEND"/></window></card>)"));
    boot();
    open("btxml://", "/app");
    ASSERT_TRUE(shows("Your name"));

    server.hold("/app");  // The key is an event too, and the same card in reply would empty the field.
    type("2");
    press("select");
    const auto sent = AllOf(StartsWith("/app?"), HasSubstr("event=SEND"), HasSubstr("who=A%26B%20a"));
    ASSERT_TRUE(waitFor([&] { return Value(server.targets(), Contains(sent)); })) << PrintToString(server.targets());
    server.reply("/app", httpOk(R"(<card><window width="wide">Thank you</window></card>)"));
    EXPECT_TRUE(shows("Thank you"));
}

TEST_F(FetchedCardsTest, AServiceObjectGoesToItsOwnApplication)
{
    server.reply("/page", httpOk("<NorvoIPPhoneText><Title>News</Title><Text>All well</Text></NorvoIPPhoneText>"));
    boot();
    open("http://", "/page");
    EXPECT_TRUE(shows("All well"));
}

}  // namespace
