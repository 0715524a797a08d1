/*
 * Posts requests to a browser with several applications and checks which one is in front, what its
 * window and prompt show, and which events come out. Cards are stored under a deck and an id, and
 * a request fetches them by name. GUI_postHref() only queues its request, so tests that use it run
 * the browser afterwards, directly or through a following postRequest(). The TFTP test works
 * through three replacement functions, which log their calls into one shared record.
 */
#include "gui/markup/navigation.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/net/http_client.h"
#include "lib5183/call_block.h"
#include "lib5183/sockets.h"
#include "tests/support/browser_test.h"
#include "tests/support/xml_objects.h"

using namespace testing;

namespace {

/// A TFTP server with one card. The library's own client never connects, so these take its place in this program.
struct {
    // When false, tftpSetSource() returns 0, which its caller has to take as a failure.
    bool reachable = true;
    // The calls in the order they came, compared as one string. Each test case has to reset it.
    std::string calls;
} tftp;

}  // namespace

// This function and the next two stand outside the unnamed namespace, because they need external
// linkage to take the place of the library's functions.
int tftpSetSource(uint32_t /*address*/, int port)
{
    tftp.calls += "port " + std::to_string(port);
    return tftp.reachable ? 1 : 0;
}

int tftpGet(const char* path, char* buffer, int size)
{
    tftp.calls.append(", get ").append(path);
    // The same card is returned for any path. The requested path can be seen only in the log.
    copyText({buffer, static_cast<std::size_t>(size)}, "<card><window><title>Fetched</title></window></card>");
    return 1;
}

int tftpCloseSource(int source)
{
    tftp.calls += ", close";
    return source;
}

namespace {

using ::Key;  // Not the matcher.
using NavigationTest = BrowserTest;

TEST_F(NavigationTest, ALateCardOfACoveredApplicationIsNotShown)
{
    BTX_storeCard("test", "late", "<card><window><title>Late</title></window></card>");
    // Taken before the other application starts, since GUI_currentApp() then returns that one.
    const AppRef covered = GUI_currentApp();
    postRequest("event=APP_REQUEST&amp;target=other");
    GUI_postHref(covered, "card=late");
    settleBrowser();
    // The request belonged to the covered application, so its card must not appear over the one in
    // front. The same request works once that application is released.
    EXPECT_EQ(WIN_mainList().title, "");

    postRequest("event=APP_RELEASE");
    postRequest("card=late");
    EXPECT_EQ(WIN_mainList().title, "Late");
}

TEST_F(NavigationTest, AStoredCardIsFilledFromItsRequestAlsoAfterAnUntakenEvent)
{
    BTX_storeCard("test", "greeting", "<card><window><title>Hello &who;</title></window></card>");
    postRequest("card=greeting&amp;who=Ann");
    EXPECT_EQ(WIN_mainList().title, "Hello Ann");
    // An event that nobody takes falls through to the card named in the same request, which is
    // filled with Bob.
    postRequest("event=UNKNOWN&amp;card=greeting&amp;who=Bob");
    // A card that does not exist changes nothing, so the title from the previous request remains.
    postRequest("card=missing&amp;who=Eve");
    EXPECT_EQ(WIN_mainList().title, "Hello Bob");
}

TEST_F(NavigationTest, ARefusedRequestSaysWhyAndStartsNothing)
{
    // Without registration, the key is refused before the target counts. With it, a target without
    // a host is reported as not configured, and a query after the slashes does not make up for
    // that.
    const std::tuple<bool, std::string, std::string> cases[] = {
        {false, "skclog", "That key is not active here"},
        {true, "qxxml://", "URL not configured!"},
        {false, "QXXML://host/page", "That key is not active here"},
        {true, "qxxml://?name=KXP", "URL not configured!"},
        {true, "settings", "Settings access disabled!"},
    };
    const AppRef test = GUI_currentApp();
    for (const auto& [registered, target, reason] : cases) {
        SIG3_setRegisterOk(registered);
        postRequest("event=APP_REQUEST&amp;target=" + target);
        EXPECT_EQ(GUI_topPromptText(), reason) << target;
        // After each refusal the test application must still be in front.
        EXPECT_EQ(GUI_currentApp(), test);
    }
}

TEST_F(NavigationTest, AReleasedApplicationTakesItsScreenKeysAndTimerAlong)
{
    const AppRef test = GUI_currentApp();
    postRequest("event=APP_REQUEST&amp;target=other");
    // The binding is sticky and would outlive another key card, so its loss below is due to the
    // release of the application.
    showCard(R"(<timer value="1" href="event=LATE"/><window>text</window>
        <keybindings><item>Key</item><item id="KEY_1" flags="S" onpick="event=ONE"/></keybindings>)");
    postRequest("event=APP_RELEASE");
    EXPECT_EQ(GUI_currentApp(), test);
    EXPECT_THAT(WIN_mainList().lines, IsEmpty());
    EXPECT_EQ(WIN_softKeyCount(), 0);
    // Discards the events of starting and releasing, so the last check sees just those of the key
    // and the tick.
    takeEvents();
    tapKey(Key::Digit1);
    tickSeconds();
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(NavigationTest, ACardQueuedBehindItsApplicationsReleaseIsNotShown)
{
    postRequest("event=APP_REQUEST&amp;target=settings");
    // The release is queued first and the card request behind it. When the card's turn comes, its
    // application is already gone.
    GUI_postHref(GUI_currentApp(), "event=APP_RELEASE");
    postRequest("card=SETTINGS_MENU");
    EXPECT_THAT(WIN_mainList().lines, IsEmpty());
    EXPECT_EQ(WIN_softKeyCount(), 0);
}

TEST_F(NavigationTest, TheIdleScreenCannotBeReleased)
{
    postRequest("event=APP_REQUEST&amp;target=basic");
    postRequest("event=APP_RELEASE");
    EXPECT_TRUE(GUI_findApp("basic"));
}

TEST_F(NavigationTest, ATransferEndsOneApplicationAndHandsItsActionToTheNext)
{
    postRequest("event=APP_TRANSFER&amp;target=other&amp;action=go");
    EXPECT_FALSE(GUI_findApp("test"));
    // Starting and ending may produce further events, and their order is left open. The action of
    // the transfer has to arrive with APP_INIT.
    EXPECT_THAT(takeEvents(), IsSupersetOf({"APP_EXIT", "APP_INIT&action=go"}));
}

TEST_F(NavigationTest, ATftpCardNeedsADottedAddressAndAServer)
{
    // The port is 69 unless the address names one, and the path is passed without its leading
    // slash. When the source cannot be set, neither get nor close follows. A host name or an empty
    // address leads to no call at all.
    const std::tuple<std::string, bool, std::string, std::string> cases[] = {
        {"TFTP://10.0.0.1/decks/a.xml", true, "port 69, get decks/a.xml, close", "Fetched"},
        {"tftp://10.0.0.1:6900/a", true, "port 6900, get a, close", "Fetched"},
        {"TFTP://10.0.0.1/a", false, "port 69", ""},
        {"TFTP://server/a", true, "", ""},
        {"TFTP://", true, "", ""},
    };
    for (const auto& [url, reachable, calls, title] : cases) {
        // Clears the title of the previous case, so that an empty title means nothing was shown.
        showCard("<window/>");
        tftp = {reachable, ""};
        GUI_postHref({}, Href().add("href", url));
        settleBrowser();
        EXPECT_EQ(tftp.calls, calls) << url;
        EXPECT_EQ(WIN_mainList().title, title) << url;
    }
}

TEST_F(NavigationTest, TheEthernetApplicationShowsItsCardWheneverItComesToTheFront)
{
    BTX_storeCard("ethernet", "disconnect", "<card><window><title>Unplugged</title></window></card>");
    for (int visit = 0; visit < 2; ++visit) {
        postRequest("event=APP_REQUEST&amp;target=ethernet");
        EXPECT_EQ(WIN_mainList().title, "Unplugged");
        // Empties the window while the application is still in front. On the second visit the
        // title can therefore only come from showing the card again.
        showCard("<window/>");
        postRequest("event=APP_REQUEST&amp;target=test");
        EXPECT_EQ(WIN_mainList().title, "");
    }
    // Posted for no application, this request names its target itself and so releases an
    // application that is not in front.
    GUI_postHref({}, "href=ethernet&amp;event=APP_RELEASE");
    settleBrowser();
    EXPECT_FALSE(GUI_findApp("ethernet"));
}

TEST_F(NavigationTest, OnlyTheSecondBuildRefreshesTheNextObjectByAForwardedReply)
{
    const auto reply = std::make_shared<HttpRequest>();
    reply->id = 1000;
    reply->url = "http://host/page";
    reply->body = textObject("Fetched");
    reply->reply.refreshSeconds = 3;
    // The reply must be pending under its id, because GUI_showFetchedDocument() is given just that
    // number.
    HTTP_addPending(GUI_currentApp().get()->pendingRequests, reply);
    GUI_showFetchedDocument(reply->id);
    settleBrowser();
    // In the second build the first pushed object after the reply gets a timer of 30 seconds,
    // though the reply says 3, and the next gets none: the refresh is used up once. In the first
    // build both get 0.
    for (const int seconds : {kSecondBuild ? 30 : 0, 0}) {
        QXX_acceptPushedObject(textObject("Pushed"), false);
        settleBrowser();
        EXPECT_EQ(WIN_cardTimer().seconds, seconds);
    }
}

}  // namespace
