// The displayed objects, their keys, and the internal URIs that a page may name.
#include "base/build_variant.h"
#include "lib5183/audio_protocol.h"
#include "lib5183/gui_messages.h"
#include "tests/support/bmp_file.h"
#include "tests/support/phone_services.h"

namespace {

constexpr std::uint16_t kLightGrey = 0xB576;

// Adds the moves shared by the tests on the sample services. Those pages come from phone.web, so
// their requests are checked with echoes(), while pages made with serve() are checked with
// isAskedFor().
class XmlObjectsTest : public ServicesTest {
protected:
    /// Picks a line of the sample services and waits for a text of the page it leads to.
    [[nodiscard]] testing::AssertionResult leadsTo(std::string_view line, std::string_view text)
    {
        // Waiting for the menu first keeps the pick from landing on a page that is still loading.
        // "Choose a" also matches "Choose a picture", so the helper works from the submenu as
        // well.
        if (auto listed = shows("Choose a"); !listed)
            return listed;
        pick(line);
        return shows(text);
    }

    void openSamples() { open(phone.web.url() + "/pages/services.xml"); }

    [[nodiscard]] bool echoes(const std::string& query)
    {
        // The target is compared with its query, so the order and the encoding of the parameters
        // count too.
        return receives(phone.web.requests, &WebRequest::target, "/echo?" + query);
    }
};

// Visits three services in one session. Each visit has to end with Back, because the next
// leadsTo() starts from the services menu.
TEST_F(XmlObjectsTest, MenusAndTexts)
{
    openSamples();
    ASSERT_TRUE(shows("Harbour Office"));
    saveScreen("xml-menu");
    ASSERT_TRUE(leadsTo("Notice board", "The east stairs"));
    saveScreen("xml-text");
    // One step down moves the first line out of sight and two more bring up the last. Three steps
    // up must undo exactly that.
    press("down");
    EXPECT_FALSE(isShown("The east stairs"));
    press("down down");
    EXPECT_TRUE(isShown("reception."));
    press("up up up");
    EXPECT_TRUE(isShown("The east stairs"));
    pressSoftKey("Back");

    ASSERT_TRUE(leadsTo("Weather", "Tomorrow"));
    EXPECT_TRUE(showsColour(0xF540, 30)) << "the sun, a downloaded icon";
    saveScreen("xml-icon-file-menu");
    pressSoftKey("Back");

    ASSERT_TRUE(leadsTo("Canteen", "Lentil soup"));
    EXPECT_TRUE(showsColour(kLightGrey, 10)) << "the inline icons";
    saveScreen("xml-icon-menu");
    // A digit takes a menu item without moving the highlight, so the request is what tells which
    // item it was.
    press("2");
    EXPECT_TRUE(echoes("order=fish"));
}

// Back from each picture lands on the picture menu, one level below the services, and the next
// leadsTo() goes on from there.
TEST_F(XmlObjectsTest, PicturesAndGraphicMenus)
{
    openSamples();
    ASSERT_TRUE(leadsTo("Pictures", "Choose a picture"));
    ASSERT_TRUE(leadsTo("Lighthouse", "Built in 1871"));
    EXPECT_TRUE(showsColour(kLightGrey, 1500));
    saveScreen("xml-image");
    pressSoftKey("Back");

    ASSERT_TRUE(leadsTo("Harbour view", "roof camera"));
    EXPECT_TRUE(showsColour(0x2BF6, 5000)) << "the sea";
    saveScreen("xml-image-file");
    pressSoftKey("Back");

    ASSERT_TRUE(leadsTo("Floor plan", "Press 1 to 4"));
    saveScreen("xml-graphic-menu");
    press("3");
    EXPECT_TRUE(echoes("room=Bridge"));
    // Back must wait until the request is over, so that it leaves the page that came as the
    // answer. The first Back returns to the floor plan and the second to the picture menu.
    ASSERT_TRUE(stopsShowing("Requesting"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Press 1 to 4"));
    pressSoftKey("Back");

    ASSERT_TRUE(leadsTo("Ferry lines", "Press 1 to 3"));
    EXPECT_TRUE(showsColour(0x2BF6, 3000)) << "the second line's bar";
    saveScreen("xml-graphic-file-menu");
    press("2");
    EXPECT_TRUE(echoes("ferry=2"));
}

// The key 2 enters an "a" in the name field. DECK is not typed anywhere, so it has to come from
// the page. The # of the last field must go out as %23, since a bare one would start a URL
// fragment and cut the query short.
TEST_F(XmlObjectsTest, AFormSendsAllItsFieldsEncoded)
{
    openSamples();
    ASSERT_TRUE(leadsTo("Book a room", "Fill in"));
    type("2");
    press("down down");
    pressSoftKey("EditBack");
    type("12");
    press("down");
    type("7#");
    saveScreen("xml-input");
    pressSoftKey("Submit");
    EXPECT_TRUE(echoes("name=a&room=DECK&seats=12&pin=7%23"));
}

// Two fields carry names and values that could be mistaken for a command of the phone's own, and
// seven long ones make the request 662 characters: 39 for the start and 7 times 89 for the rest.
// All of it must arrive in one request, and no reset may follow.
TEST_F(XmlObjectsTest, AFormsFieldsReachOnlyTheServerAndComeWhole)
{
    std::string fields = inputItem("A", "href", "A", "settings") + inputItem("B", "event", "A", "FACTRESET");
    std::string query = "/save?a=1&href=settings&event=FACTRESET";
    for (const std::string name : {"c", "d", "e", "f", "g", "h", "i"}) {
        // The entity stands for a plain ampersand in the value. It must be sent as %26, or the
        // server would see the start of another parameter.
        fields += inputItem(name, name, "A", std::string(80, 'x') + " &amp;");
        query += "&" + name + "=" + std::string(80, 'x') + "%20%26";
    }
    open(serve("/",
               tag("NorvoIPPhoneInput", tag("URL", "@/save?a=1") + fields + softKeyItem("Send", "SoftKey:Submit"))));
    pressSoftKey("Send");
    // Waiting for the request first gives the check for resets its meaning, as the phone has acted
    // on the key by then.
    EXPECT_TRUE(isAskedFor(query));
    EXPECT_THAT(phone.config.resets.all(), testing::IsEmpty());
}

TEST_F(XmlObjectsTest, ADirectoryDials)
{
    open(phone.web.url() + "/pages/directory.xml");
    ASSERT_TRUE(shows("Amara Okafor"));
    highlight("Amara");
    saveScreen("xml-directory");
    pressSoftKey("Dial");
    // The length is given because the signalled data includes the closing zero byte: four digits
    // and the zero make 5.
    EXPECT_TRUE(isSignalled(SK_CODE_DIAL_NUMBER, {"2014\0", 5}));
    EXPECT_TRUE(stopsShowing("Staff"));
}

// The brackets, the space and the dash are dropped before editing. EditBack at the start takes the
// first digit, so 5550142 becomes 550142, and typing 9 makes 9550142: seven digits and a zero
// byte, 8 in all.
TEST_F(XmlObjectsTest, ADirectorysNumberCanBeEditedAndDialledWithTheHookKey)
{
    open(serve("/", tag("NorvoIPPhoneDirectory",
                        tag("DirectoryEntry", tag("Name", "Pilot") + tag("Telephone", "(555) 01-42")))));
    pressSoftKey("EditDial");
    ASSERT_TRUE(shows("5550142"));
    saveScreen("xml-edit-dial");
    pressSoftKey("EditBack");  // the cursor begins at the start
    type("9");
    press("offhook");
    EXPECT_TRUE(isSignalled(SK_CODE_DIAL_NUMBER, {"9550142\0", 8}));
}

TEST_F(XmlObjectsTest, ANumberTooLongToDialIsOfferedOnlyAsFarAsItIsDialled)
{
    // The 1 marks the 32nd digit, the last that may be offered, and 28 sevens follow it in the
    // directory.
    const std::string dialled = std::string(31, '5') + "1";
    open(serve("/",
               tag("NorvoIPPhoneDirectory",
                   tag("DirectoryEntry", tag("Name", "Pilot") + tag("Telephone", dialled + std::string(28, '7'))))));
    pressSoftKey("EditDial");
    ASSERT_TRUE(shows("Edit Number"));
    // 40 steps are more than the 32 digits offered, so the cursor ends behind the last one. If all
    // 60 digits were offered, it would stand among the sevens and EditBack would leave the 1 in
    // the dialled number.
    for (std::size_t step = 0; step < dialled.size() + 8; ++step)
        press("right");
    saveScreen("xml-edit-dial-end");
    pressSoftKey("EditBack");  // takes the last digit
    press("offhook");
    EXPECT_TRUE(isSignalled(SK_CODE_DIAL_NUMBER, dialled.substr(0, 31) + '\0'));
}

// The key's URL is joined with the parameter of the highlighted item. It already has a query, so
// id=2 is added with an ampersand.
TEST_F(XmlObjectsTest, CustomSoftKeysOpenTheirUrls)
{
    // An execute object without items gives the phone nothing to show, so the menu has to stay and
    // stay usable.
    const std::string none = executeObject("");
    serve("/act", none);
    open(
        serve("/", menuObject(menuItem("First", "QueryStringParam:id=1") + menuItem("Second", "QueryStringParam:id=2") +
                              softKeyItem("Act", "@/act?do=it") + softKeyItem("Leave", "SoftKey:Exit"))));
    ASSERT_TRUE(shows("Second"));
    highlight("Second");
    pressSoftKey("Act");
    EXPECT_TRUE(isAskedFor("/act?do=it&id=2"));
    ASSERT_TRUE(shows("Leave")) << "the page gets its keys back after an execute object";
    press("onhook");
    EXPECT_TRUE(showsIdleScreen());
}

// Listening and talking are separate streams: the first key starts one that lasts, the second
// sends only while it is held. The lower-case scheme with slashes must work as well.
TEST_F(XmlObjectsTest, TheTalkKeyHoldsAStreamOpen)
{
    // The position that ties the Talk key to the ptt button differs between the two builds.
    const std::string position = tag("Position", kSecondBuild ? "3" : "255");
    open(serve("/", textObject("Channel", softKeyItem("Listen", "rtpmrx://239.1.2.3:20480") +
                                              softKeyItem("Talk", "RTPMTx:Stop",
                                                          tag("URLDown", "RTPMTx:239.1.2.3:20480") + position))));
    pressSoftKey("Listen");
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_OPEN_HOOT_EGRESS_CHANNEL));
    // The button is let go only once the sending channel has been asked for, so the press and the
    // release are seen as two events. The release runs the key's plain URL, which stops the
    // stream.
    holdUntil("ptt",
              [&] { return phone.audio.requests.count(&AudioFrame::code, AUD_REQ_OPEN_HOOT_INGRESS_CHANNEL) > 0; });
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_CLOSE_HOOT_INGRESS_CHANNEL));
    saveScreen("xml-stream");
    // Checked after the sending channel was closed, when a wrongly closed listening channel would
    // show too. Hanging up then ends the listening.
    EXPECT_EQ(phone.audio.requests.count(&AudioFrame::code, AUD_REQ_CLOSE_HOOT_EGRESS_CHANNEL), 0);
    press("onhook");
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_CLOSE_HOOT_EGRESS_CHANNEL));
}

TEST_F(XmlObjectsTest, TheIdlePageOpensByItselfAndOffersVoiceMail)
{
    serve("/other", menuObject(menuItem("Elsewhere", "")));
    // The idle URL and its timeout are set before boot, so that gui starts with them.
    phone.config.edit([&](CfgSegment& config) {
        fillField(config.urls.idle, serve("/idle", menuObject(menuItem("Other", "@/other"))));
        config.urls.idleTimeout = 3;
    });
    boot();
    if (kSecondBuild) {
        EXPECT_FALSE(waitFor([&] { return !server.requests().empty(); }, 6s)) << "gui-b loads no idle page";
        return;
    }
    // The served menu holds only "Other", so the phone itself must have added this line. The page
    // behind "Other" must not get it, and Back must bring it up again.
    ASSERT_TRUE(shows("Voice Mail"));
    pick("Other");
    ASSERT_TRUE(shows("Elsewhere"));
    EXPECT_FALSE(isShown("Voice Mail"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Voice Mail"));
    pick("Voice Mail");
    EXPECT_TRUE(isSignalled(SK_CODE_CALLVM));
}

// Four ways to fail are tried: an error without a body, a refused connection, a PNG that breaks
// off after 98 of its 4000 bytes, and a server that stays silent. The page must remain, show no
// error, and still lead onward and back.
TEST_F(XmlObjectsTest, AnObjectStaysOnScreenWhenItsPicturesFail)
{
    int port = 0;
    // Kept until the test ends, so that no other process can take the port and answer on it.
    const UniqueFd refusing = bindLoopbackPort(port);
    server.reply("/no-body.png", "HTTP/1.0 404 Not Found\r\n\r\n");
    server.reply("/cut.png", "HTTP/1.0 200 OK\r\nContent-Length: 4000\r\n\r\n\x89PNG\r\n\x1a\n" + std::string(90, 'x'));
    const std::string answers[] = {"@/no-body.png", "http://127.0.0.1:" + std::to_string(port) + "/refused.png",
                                   "@/cut.png", "@/silent.png"};
    struct Page {
        std::string line;  ///< that leads to it from the first page
        std::string object;
        std::string shown;
        std::function<void()> goOn;
    };
    std::vector<Page> pages;
    std::string icons;
    for (const std::string& url : answers) {
        const std::string index = std::to_string(&url - answers);
        icons += tag("MenuItem", tag("IconIndex", index) + tag("Name", "Icon " + index) + tag("URL", "@/reached")) +
                 tag("IconItem", tag("Index", index) + tag("URL", url));
        // The silent address is therefore used by the icon menu alone. The other three get two
        // pages each, which makes seven pages in all.
        if (url == answers[3])
            break;  // thirty seconds of silence are waited for once
        pages.push_back(
            {"Photo " + index,
             tag("NorvoIPPhoneImageFile", tag("Prompt", "Camera " + index) + tag("URL", url) +
                                              softKeyItem("Onward", "@/reached") + softKeyItem("Back", "SoftKey:Back")),
             "Camera " + index, [&] { pressSoftKey("Onward"); }});
        pages.push_back({"Plan " + index,
                         tag("NorvoIPPhoneGraphicFileMenu",
                             tag("Prompt", "Floor " + index) + tag("URL", url) + menuItem("Pier", "@/reached")),
                         "Floor " + index, [&] { press("1"); }});
    }
    // Showing the last of the four names proves that the whole menu was drawn, and picking "Icon
    // 2" that an item works without its icon.
    pages.push_back({"Icons", tag("NorvoIPPhoneIconFileMenu", icons), "Icon 3", [&] { pick("Icon 2"); }});
    std::string lines;
    for (const Page& page : pages)
        lines += menuItem(page.line, serve("/" + std::to_string(&page - pages.data()), page.object));
    serve("/reached", textObject("Reached"));

    open(serve("/", menuObject(tag("Prompt", "Choose a failure") + lines)));
    ASSERT_TRUE(shows("Choose a failure"));
    settle();
    // Taken when the menu has settled. A page's downloads have ended once the count is back at
    // this number.
    const int sockets = guiSockets();
    for (const Page& page : pages) {
        pick(page.line);
        ASSERT_TRUE(shows(page.shown));
        // Sixty seconds leave room for the silent server to be given up. Only after that does a
        // check that the page is still there mean anything.
        EXPECT_TRUE(waitFor([&] { return guiSockets() <= sockets; }, 60s)) << page.line;
        settle();
        EXPECT_TRUE(isShown(page.shown)) << page.line;
        for (const char* failure : {"Not Available", "Connection failed", "Host Not Found"})
            EXPECT_FALSE(isShown(failure)) << page.line;
        saveScreen("xml-failed-picture");
        page.goOn();
        ASSERT_TRUE(shows("Reached")) << page.line;
        pressSoftKey("Back");
        ASSERT_TRUE(shows(page.shown)) << page.line;
        pressSoftKey("Back");
        ASSERT_TRUE(shows("Choose a failure")) << page.line;
    }
}

// The link sits where the downloaded picture is stored and has to be there before the page opens.
// The sea on the screen proves that the download took place, so the unchanged file is not merely
// the result of nothing being written.
TEST_F(XmlObjectsTest, ADownloadedPictureIsNotWrittenThroughALink)
{
    writeFile("/etc/kept", "secret");
    linkPath("/var/tmp/imagefile.png", "/etc/kept");
    openSamples();
    ASSERT_TRUE(leadsTo("Pictures", "Choose a picture"));
    ASSERT_TRUE(leadsTo("Harbour view", "roof camera"));
    EXPECT_TRUE(showsColour(0x2BF6, 5000)) << "the sea";
    EXPECT_TRUE(readFile("/etc/kept") == "secret");
}

TEST_F(XmlObjectsTest, ACardsBmpPictureStreamsInAsBlackAndWhite)
{
    // The left half is black and the right half rises from grey 100 to 199, so in-between values
    // have to be turned into black or white as well.
    const std::string picture = greyBmp(200, 120, [](int x, int) { return x < 100 ? 0 : x; });
    // Without a Content-Length, the picture ends where the connection does.
    server.reply("/p.bmp", "HTTP/1.0 200 OK\r\n\r\n" + picture);
    boot();
    const std::string card = "<card><window width=\"wide\"><image width=\"100\" height=\"60\" href=\"" +
                             server.url("/p.bmp") + "\"/></window></card>";
    ASSERT_EQ(SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF, card.c_str()), 0);
    EXPECT_TRUE(showsColour(0x0000, 3900));
    saveScreen("xml-streamed-bmp");
}

// The text of the card must outlast both an error without a body and a refused connection. The
// socket count shows when the attempt is over, so the second check of the text comes after the
// failure.
TEST_F(XmlObjectsTest, ACardStaysWhenItsPictureFails)
{
    int port = 0;
    const UniqueFd refusing = bindLoopbackPort(port);
    server.reply("/no-body.bmp", "HTTP/1.0 404 Not Found\r\n\r\n");
    boot();
    const int sockets = guiSockets();
    for (const std::string& url : {server.url("/no-body.bmp"), "http://127.0.0.1:" + std::to_string(port) + "/r.bmp"}) {
        const std::string card =
            "<card><window width=\"wide\">Tide table<br/><image width=\"100\" height=\"60\" href=\"" + url +
            "\"/></window></card>";
        ASSERT_EQ(SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF, card.c_str()), 0);
        ASSERT_TRUE(shows("Tide table"));
        EXPECT_TRUE(waitFor([&] { return guiSockets() <= sockets; })) << url;
        settle();
        EXPECT_TRUE(isShown("Tide table")) << url;
    }
    EXPECT_TRUE(isShown("Host Not Found")) << "a refused connection is reported on the status line";
}

}  // namespace
