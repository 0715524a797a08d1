// Browsing over real sockets: the request, history, redirects, refresh, cookies, and servers that misbehave.
#include "base/build_variant.h"
#include "base/scope.h"
#include "platform/platform.h"
#include "tests/support/phone_services.h"

#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>

using testing::HasSubstr;
using testing::Not;

namespace {

// Extra headers must bring their own line ends, as the last "\r\n" here is the empty line that
// closes the head.
std::string redirectTo(const std::string& url, const std::string& headers = "")
{
    return "HTTP/1.0 302 Found\r\nLocation: " + url + "\r\n" + headers + "\r\n";
}

/// A 200 reply in chunks, which a server should not send to an HTTP/1.0 client. Their sizes, below ten, read the same
/// in hexadecimal.
std::string chunked(std::string_view body, std::string_view headers = "Content-Type: text/xml\r\n")
{
    constexpr std::size_t kChunk = 7;
    std::string reply = std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n").append(headers) + "\r\n";
    // Each turn sends up to seven bytes behind their count and drops them from the view: "Every
    // word counts" goes out as 7, 7 and 3. A chunk of size 0 ends the reply.
    for (; !body.empty(); body = textAfter(body, kChunk))
        reply.append(std::to_string(textHead(body, kChunk).size()) + "\r\n").append(textHead(body, kChunk)) += "\r\n";
    return reply + "0\r\n\r\n";
}

/// A text object as a server keeps it compressed, "<NorvoIPPhoneText><Text>Packed</Text></NorvoIPPhoneText>" in gzip.
std::string packedReply()
{
    constexpr char kPacked[] =
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xb3\xf1\xcb\x2f\x2a\xcb\xf7\x0c\x08\xc8\xc8\xcf"
        "\x4b\x0d\x49\xad\x28\xb1\xb3\x01\x93\x01\x89\xc9\xd9\xa9\x29\x36\xfa\x10\x21\x7d"
        "\x0c\x55\x00\x16\xfa\x40\x7f\x38\x00\x00\x00";
    // The length is given explicitly because the data contains zero bytes, at which a plain C
    // string would end; the one subtracted is the literal's own terminator.
    return httpOk({kPacked, sizeof kPacked - 1}, "Content-Type: text/xml\r\nContent-Encoding: gzip\r\n");
}

/// A listener whose backlog is full lets a connection neither succeed nor fail.
class FullListener {
public:
    FullListener() : listener_(bindLoopbackPort(port_)), filler_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const sockaddr_in address = {AF_INET, htons(static_cast<std::uint16_t>(port_)), {htonl(INADDR_LOOPBACK)}, {}};
        // With a backlog of 0 Linux still queues one connection. The filler takes that place and
        // nobody accepts it, so the next one to connect gets no answer.
        full_ = listen(listener_.get(), 0) == 0 &&
                connect(filler_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    // Tests assert this first; without a full queue a connection would succeed and they would
    // prove nothing.
    bool isFull() const { return full_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // Must stay declared before listener_. Members are initialised in this order, and
    // bindLoopbackPort() writes the port here; declared later, it would be reset to 0.
    int port_ = 0;
    UniqueFd listener_, filler_;
    bool full_ = false;
};

class XmlBrowsingTest : public ServicesTest {
protected:
    /// Opens a menu whose only item leads to a URL, and picks it.
    void follow(const std::string& url)
    {
        // A leading "@" in a link stands for the test server's address. The menu at "/" is
        // replaced at each call, so a test may follow several links in turn.
        open(serve("/", menuObject(menuItem("Onward", url))));
        ASSERT_TRUE(shows("Onward"));
        pick("Onward");
    }

    /// Leaves an error card or a page for that menu.
    void goBack()
    {
        // The screen has to be at rest before the key is pressed. The key is named by its
        // position, whatever label the card or page gives it.
        settle();
        press("soft2");
        ASSERT_TRUE(shows("Onward"));
    }
};

TEST_F(XmlBrowsingTest, SendsExactlyThisRequest)
{
    phone.config.edit([](CfgSegment& config) {
        fillField(config.ui.languageCode, "pt_BR");
        fillField(config.ui.userLocaleCharset, "ISO-8859-1");
    });
    // One link with the awkward cases together: the space becomes %20, the semicolon '&', the line
    // feed disappears, and the byte 7f is encoded. The entities are decoded once, and the
    // parameters that look like a browser event must go out as part of the address.
    follow("@/a b/c?d=1;e=\n\x7fX:&amp;event=APP_REQUEST&amp;target=settings&amp;f=&lt;card");
    // The first request is for the menu, the second for the page.
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 2; }));
    EXPECT_EQ(
        server.requests().back(),
        "GET /a%20b/c?d=1&e=%7fX:&event=APP_REQUEST&target=settings&f=<card HTTP/1.0\r\n"
        "User-Agent: NorvoBrowser/1.0\r\n"
        "Host:" +
            server.url().substr(7) +
            "\r\n"
            "x-NorvoIPPhoneModelName: NV-5183W\r\n"
            "x-NorvoIPPhoneDisplay: 176, 140, 16, C\r\n"
            "x-NorvoIPPhoneSDKVersion: 4.1.3\r\n"
            "Accept: x-NorvoIPPhone/Directory, x-NorvoIPPhone/Execute, x-NorvoIPPhone/IconMenu, "
            "x-NorvoIPPhone/IconFileMenu, x-NorvoIPPhone/Image, x-NorvoIPPhone/ImageFile, "
            "x-NorvoIPPhone/GraphicMenu, x-NorvoIPPhone/GraphicFileMenu, x-NorvoIPPhone/Input, x-NorvoIPPhone/Menu, "
            "x-NorvoIPPhone/Text, image/png, text/*\r\n"
            "Accept-Language: pt-BR\r\n"
            "Accept-Charset: utf-8,ISO-8859-1;q=0.8\r\n"
            "Connection: Close\r\n"
            "\r\n");
}

TEST_F(XmlBrowsingTest, ARedirectTakesItsLevelAndItsCookieLastsUntilTheEnd)
{
    server.reply("/old", redirectTo(server.url("/new?a=1&b=2"), "Set-Cookie: visit=7\r\n"));
    serve("/new", textObject("Arrived"));
    follow("@/old");
    ASSERT_TRUE(shows("Arrived"));
    EXPECT_TRUE(isShown("Onward")) << "a page without a title is named after its link";
    // The cookie came with the redirect and is already sent with the request that follows it.
    EXPECT_THAT(server.requests().back(), testing::AllOf(HasSubstr("/new?a=1&b=2 "), HasSubstr("Cookie: visit=7\r\n")));
    // One Back leads to the menu, because the redirect and the page it led to share one level of
    // the history.
    pressSoftKey("Back");
    pressSoftKey("Select");
    // Selecting the link again starts at the old address, not at the one it was redirected to.
    ASSERT_TRUE(isAskedFor("/old", 2));
    press("onhook");
    ASSERT_TRUE(showsIdleScreen());

    press("left");
    ASSERT_TRUE(shows("Onward"));
    // Going on hook ended the browsing, and the cookie went with it.
    EXPECT_THAT(server.requests().back(), Not(HasSubstr("Cookie")));
    pressSoftKey("Back");
    EXPECT_TRUE(showsIdleScreen());
}

TEST_F(XmlBrowsingTest, TheEleventhRedirectIsAnError)
{
    server.reply("/loop", redirectTo(server.url("/loop")));
    follow("@/loop");
    ASSERT_TRUE(shows("Not Available"));
    // The first request and ten redirects that are followed make eleven; the redirect in the
    // eleventh reply is the error.
    EXPECT_EQ(std::ranges::count(server.targets(), "/loop"), 11);
    goBack();
}

// Asked again, the server would only say the same.
TEST_F(XmlBrowsingTest, ARedirectWithoutAPlaceToGoIsAnErrorAtOnce)
{
    server.reply("/nowhere", "HTTP/1.0 302 Found\r\nContent-Length: 0\r\n\r\n");
    follow("@/nowhere");
    ASSERT_TRUE(shows("Not Available"));
    EXPECT_EQ(std::ranges::count(server.targets(), "/nowhere"), 1);
    goBack();
}

TEST_F(XmlBrowsingTest, TheCharsetThatTheHeaderNamesWinsOverTheDeclaration)
{
    // The first page claims UTF-8 but holds a single byte e9, which is valid only in the
    // ISO-8859-1 that its header names. The second has no declaration at all.
    const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    server.reply("/latin", httpOk(declared + textObject("Caf\xe9"), "Content-Type: text/xml; charset=ISO-8859-1\r\n"));
    server.reply("/utf8", httpOk(textObject("Caf\xc3\xa9"), "Content-Type: text/xml; charset=utf-8\r\n"));
    for (const char* page : {"@/latin", "@/utf8"}) {
        SCOPED_TRACE(page);
        follow(page);
        ASSERT_TRUE(shows("Caf\xc3\xa9"));
        goBack();
    }
}

TEST_F(XmlBrowsingTest, AUrlGoesOutPercentEncodedAndWholeOrNotAtAll)
{
    // Filled up to exactly 295 characters, server address included.
    const std::string fits = server.url("/fit?") + std::string(295 - server.url("/fit?").size(), 'f');
    std::string tooLong = server.url("/long?");
    // The length is counted as written in the menu, where "k0=v&amp;" takes nine characters
    // although it stands for five.
    for (int pair = 0; tooLong.size() < 330; ++pair)
        tooLong += "k" + std::to_string(pair) + "=v&amp;";
    serve("/word", textObject("Found"));
    serve("/fit", textObject("Fitted"));
    open(serve("/",
               menuObject(menuItem("Word", "@/word?w=\xC3\xA9") + menuItem("Fit", fits) + menuItem("Long", tooLong))));
    ASSERT_TRUE(shows("Long"));
    pick("Word");
    ASSERT_TRUE(shows("Found"));
    EXPECT_TRUE(isAskedFor("/word?w=%c3%a9"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Long"));
    pick("Fit");
    ASSERT_TRUE(shows("Fitted"));
    EXPECT_TRUE(isAskedFor(fits.substr(server.url().size())));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Long"));
    pick("Long");
    ASSERT_TRUE(shows("Not Available"));
    // Not even a shortened form of the long address may have been asked for.
    EXPECT_FALSE(
        std::ranges::any_of(server.targets(), [](std::string_view target) { return target.starts_with("/long"); }));
    settle();
    press("soft2");
    EXPECT_TRUE(shows("Long"));
}

TEST_F(XmlBrowsingTest, ACookieGoesBackOnlyToTheServerThatSetIt)
{
    ScriptedServer other;
    other.reply("/", httpOk(textObject("Elsewhere")));
    serve("/home", textObject("At home"));
    serve("/", menuObject(menuItem("Other", other.url("/")) + menuItem("Home", "@/home")), "Set-Cookie: id=secret\r\n");
    open(server.url("/"));
    ASSERT_TRUE(shows("Home"));
    pick("Other");
    ASSERT_TRUE(shows("Elsewhere"));
    EXPECT_THAT(other.requests().back(), Not(HasSubstr("Cookie")));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Home"));
    pick("Home");
    ASSERT_TRUE(shows("At home"));
    // The line ends on both sides make sure that this is a complete header of its own.
    EXPECT_THAT(server.requests().back(), HasSubstr("\r\nCookie: id=secret\r\n"));
}

TEST_F(XmlBrowsingTest, ARefreshingPageIsReplacedByTimerAndByUpdate)
{
    serve("/1", textObject("First"), "Refresh: 1; url=" + server.url("/2") + "\r\n");
    serve("/2", textObject("Second"), "Refresh: 600\r\n");
    // Taken before the page is asked for, so the measured time cannot be shorter than the page's
    // stay.
    const auto start = std::chrono::steady_clock::now();
    follow("@/1");
    ASSERT_TRUE(waitFor([] { return isShown("Second"); }, 60s));
    // The second build keeps a page for at least nine seconds even when the header says 1; for the
    // first there is no lower bound.
    EXPECT_GE(std::chrono::steady_clock::now() - start, kSecondBuild ? 9s : 0s);
    // Replaced before the key is pressed. The page's own timer would take 600 seconds, so the new
    // text can only come from Update.
    serve("/2", textObject("Third"));
    pressSoftKey("Update");
    ASSERT_TRUE(shows("Third"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Select"));
    // The refresh replaced the first page in the history, so Back went past it to the menu without
    // asking for it again.
    EXPECT_EQ(std::ranges::count(server.targets(), "/1"), 1);
}

TEST_F(XmlBrowsingTest, CancelClosesTheConnectionAndKeepsThePage)
{
    // No reply is set for "/slow", so that request stays open until it is cancelled.
    server.reply("/moved", redirectTo(server.url("/slow")));
    follow("@/moved");
    ASSERT_TRUE(isAskedFor("/slow"));
    ASSERT_TRUE(shows("Requesting"));
    saveScreen("xml-requesting");
    pressSoftKey("Cancel");
    ASSERT_TRUE(shows("Request Cancelled"));
    // The server's side is asked as well: a cancelled request must not leave its connection open.
    EXPECT_TRUE(waitFor([&] { return server.openConnections() == 0; }));

    serve("/slow", textObject("At last"));
    pressSoftKey("Select");
    EXPECT_TRUE(shows("At last"));
}

TEST_F(XmlBrowsingTest, ARequestCancelledWhileConnectingBlocksNothing)
{
    const FullListener far;
    ASSERT_TRUE(far.isFull());
    serve("/near", textObject("Reached"));
    open(serve("/", menuObject(menuItem("Far", far.url()) + menuItem("Near", "@/near"))));
    ASSERT_TRUE(shows("Far"));
    pick("Far");
    pressSoftKey("Cancel");
    // Picked straight after the cancel, while the first connection could still be waiting for its
    // answer.
    pick("Near");
    EXPECT_TRUE(shows("Reached"));
    // The abandoned attempt must not be reported later as a failure.
    EXPECT_THAT(logText(), Not(HasSubstr("failed to connect")));
}

TEST_F(XmlBrowsingTest, EveryBadReplyGetsItsCardAndCostsNoSocket)
{
    const std::string parseError = kSecondBuild ? "Not Available" : "Parse Error";
    // Covers replies that are cut short or no HTTP, a redirect to something other than a page,
    // compressed and chunked bodies, and objects that do not parse or are too long. Plain text
    // with a bare '<' is still shown. The last three follow redirects, absolute and relative;
    // serve() sets up "/moved" while the table is being built, and the two after it use the same
    // page.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Not Available"},
        {"HTTP/1.0 404 Not Found\r\n\r\nGone", "Not Available"},
        {"HTTP/1.0 200 OK\r\nX-Cut: sh", "Not Available"},
        {std::string(50000, '\xfe'), "Not Available"},
        {redirectTo("Dial:911"), "Not Available"},
        {packedReply(), "Not Available"},
        {httpOk(textObject("Fish & chips")), parseError},
        {httpOk("<NorvoIPPhoneMenu><MenuItem><Name>Cut"), parseError},
        {httpOk("<NorvoIPPhoneUnheardOf/>"), parseError},
        {httpOk(textObject(std::string(30000, 'x'))), parseError},
        {httpOk("<card>mine</card>", ""), parseError},
        {httpOk("Plain 1 < 2", ""), "Plain 1 < 2"},
        {chunked("Every word counts", ""), "Not Available"},
        {chunked(menuObject(menuItem("Elsewhere", "http://h/"))), "Not Available"},
        {redirectTo(serve("/moved", textObject("Moved on")), "Transfer-Encoding: chunked\r\n") + "0\r\n\r\n",
         "Moved on"},
        {redirectTo("/moved"), "Moved on"},
        {redirectTo("moved?from=bad"), "Moved on"},
    };
    open(serve("/", menuObject(menuItem("Onward", "@/bad") + softKeyItem("Go", "SoftKey:Select"))));
    ASSERT_TRUE(shows("Onward"));
    // Counted with the menu already open, so that only what the replies leave behind can raise the
    // number.
    const int sockets = guiSockets();
    for (const auto& [reply, text] : cases) {
        server.reply("/bad", reply);
        pressSoftKey("Go");
        ASSERT_TRUE(shows(text)) << reply.substr(0, 80);
        goBack();
    }
    // Closing may lag behind the screen, hence the wait, and a socket counted earlier may have
    // closed meanwhile, hence "at most".
    EXPECT_TRUE(waitFor([&] { return guiSockets() <= sockets; }));
}

TEST_F(XmlBrowsingTest, ARefusedConnectionFails)
{
    int port = 0;
    // The port is bound but nobody listens on it, so connecting is refused at once. Holding it
    // keeps other programs from taking it.
    const UniqueFd closed = bindLoopbackPort(port);
    follow("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(shows("Connection failed"));
    saveScreen("xml-connection-failed");
    goBack();
}

TEST_F(XmlBrowsingTest, ARefreshingPageWhoseServerRefusesStaysAndTriesAgain)
{
    int port = 0;
    const UniqueFd closed = bindLoopbackPort(port);
    serve("/tide", textObject("High water"), "Refresh: 1; url=http://127.0.0.1:" + std::to_string(port) + "/\r\n");
    follow("@/tide");
    ASSERT_TRUE(shows("High water"));
    const auto failures = [] {
        const std::string log = logText();
        int count = 0;
        // Moving on by one from each match keeps the search from finding the same one again.
        for (std::size_t at = 0; (at = log.find("Connection failed", at)) != log.npos; ++at)
            ++count;
        return count;
    };
    if (kSecondBuild) {
        EXPECT_TRUE(shows("Connection failed")) << "gui-b reports every failed connection";
    } else {
        // Three failures show that the timer goes on after a refusal, while the page stays and no
        // card covers it.
        ASSERT_TRUE(waitFor([&] { return failures() >= 3; }));
        settle();
        EXPECT_TRUE(isShown("High water"));
        EXPECT_FALSE(isShown("Connection failed"));
    }
    press("onhook");
    EXPECT_TRUE(showsIdleScreen());
}

TEST_F(XmlBrowsingTest, AServerThatCannotBeReachedFailsAndLeavesNothingBehind)
{
    setenv("PHONE_PATIENCE_PERCENT", "20", 1);  // gui waits two seconds for a connection, not ten
    // Runs also when an ASSERT leaves the test early, so the shorter patience does not reach other
    // tests.
    const ScopeExit patience([] { unsetenv("PHONE_PATIENCE_PERCENT"); });
    const FullListener far;
    ASSERT_TRUE(far.isFull());
    serve("/near", textObject("Reached"));
    // A name with an empty label cannot be put to a name server, so its look-up fails without leaving the machine.
    open(serve("/", menuObject(menuItem("Far", far.url()) + menuItem("Nameless", "http://no..where/") +
                               menuItem("Near", "@/near"))));
    ASSERT_TRUE(shows("Nameless"));
    const int sockets = guiSockets();

    const auto start = std::chrono::steady_clock::now();
    pick("Far");
    ASSERT_TRUE(shows("Connection failed"));
    // The lower bound tells a connection that was waited for from one that was refused at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_THAT(logText(), HasSubstr("failed to connect to 127.0.0.1\n"));
    press("soft2");
    ASSERT_TRUE(shows("Nameless"));

    pick("Nameless");
    ASSERT_TRUE(shows("Connection failed"));
    press("soft2");
    ASSERT_TRUE(shows("Near"));
    // After two failures in a row an ordinary link must still work.
    pick("Near");
    EXPECT_TRUE(shows("Reached"));
    EXPECT_TRUE(waitFor([&] { return guiSockets() <= sockets; }));
}

TEST_F(XmlBrowsingTest, APageIsOpenedWhileItsIconsWaitForTheirServer)
{
    const FullListener far;
    ASSERT_TRUE(far.isFull());
    std::string icons;
    // Three icons on a server that never answers keep several requests waiting at the same time as
    // the page's own.
    for (const std::string index : {"0", "1", "2"})
        icons += tag("IconItem", tag("Index", index) + tag("URL", far.url() + "/icon.png"));
    serve("/reached", textObject("Reached"));
    open(serve("/",
               tag("NorvoIPPhoneIconFileMenu",
                   tag("MenuItem", tag("IconIndex", "0") + tag("Name", "Onward") + tag("URL", "@/reached")) + icons)));
    ASSERT_TRUE(shows("Onward"));
    pick("Onward");
    EXPECT_TRUE(shows("Reached"));
}

TEST_F(XmlBrowsingTest, ASilentServerIsGivenUp)
{
    const char* card = kSecondBuild ? "Not Available" : "Connection failed";
    const auto start = std::chrono::steady_clock::now();
    // No reply is set for this page, so the server takes the request and says nothing. The
    // telephone must wait at least 30 seconds before it gives up, and the two builds word the card
    // differently.
    follow("@/silent");
    ASSERT_TRUE(waitFor([&] { return isShown(card); }, 90s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30s);
    goBack();
}

TEST_F(XmlBrowsingTest, BrowsesARealServer)
{
    int port = 0;
    // Reserves a free port, so that its number can be written into the menu and the configuration
    // before the server exists.
    UniqueFd reserved = bindLoopbackPort(port);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const std::string home = plat_path("/var/tmp/").text;
    writeFile("/var/tmp/index.xml", menuObject(menuItem("Moved", base + "/moved") + menuItem("Missing", base + "/no")));
    writeFile("/var/tmp/news.xml", textObject("Grüße"));
    // Relative paths keep what nginx writes inside the folder given by -p. Without daemon and
    // master process the child itself is the server, so one signal ends it. The charset goes into
    // the header for the accented text, and the redirect is sent as a relative address.
    writeFile("/var/tmp/nginx.conf", R"(daemon off; master_process off; pid nginx.pid; events {}
        http {
            access_log off; client_body_temp_path .; proxy_temp_path .; fastcgi_temp_path .; uwsgi_temp_path .;
            scgi_temp_path .; types { text/xml xml; } charset utf-8; absolute_redirect off;
            server { listen )" + base.substr(7) +
                                         R"(; root .; index index.xml; location /moved { return 301 /news.xml; } }
        })");
    // Released only now, right before nginx needs to bind the port itself.
    reserved.reset();
    const pid_t nginx = forkChild([&] {
        return execl("/usr/sbin/nginx", "nginx", "-e", "stderr", "-p", home.c_str(), "-c", "nginx.conf", nullptr);
    });
    // Also stops the server when an ASSERT ends the test early.
    const ScopeExit stop([&] {
        kill(nginx, SIGTERM);
        reapChild(nginx);
    });
    ASSERT_TRUE(waitFor([] { return fileExists("/var/tmp/nginx.pid"); })) << "nginx-light must be installed";

    open(base + "/");
    ASSERT_TRUE(shows("Missing"));
    pick("Moved");
    ASSERT_TRUE(shows("Grüße"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Missing"));
    pick("Missing");
    EXPECT_TRUE(shows("Not Available"));
}

}  // namespace
