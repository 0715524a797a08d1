// What a pushed object does to the screen and to the pages asked for before it.
#include "gui/app_hooks.h"
#include "gui/markup/application.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/windows/main_list.h"
#include "gui/net/http_client.h"
#include "gui/net/http_transfers.h"
#include "gui/runtime/href.h"
#include "tests/support/browser_test.h"
#include "tests/support/xml_objects.h"

#include <functional>

using namespace std::chrono_literals;

namespace {

class PushedObjectTest : public BrowserTest {
protected:
    /// Opens a page whose server has taken the request and not answered yet.
    HttpTransferPtr openPage()
    {
        GUI_postHref(nullptr, "event=APP_REQUEST&amp;target=qxxml&amp;url=http://127.0.0.1:9/page");
        settleBrowser();
        const AppRecord* app = QXX_runningApp().get();
        // Null tells the caller that the page did not leave exactly one request pending; callers
        // must check it before using the transfer.
        if (!app || app->pendingRequests.size() != 1)
            return nullptr;
        HttpTransferPtr transfer = HTTP_findRequest(*app->pendingRequests.front());
        // The state is set by hand, so the request counts as taken without a server having to read
        // it.
        transfer->request->state = HttpState::ReadingHeaders;
        return transfer;
    }

    // The checked access throws on an empty list, so a missing object fails the test instead of
    // reading past the end.
    static std::string firstRow() { return std::string(WIN_mainList().lines.at(0).view()); }
};

TEST_F(PushedObjectTest, WhatAnOlderPageComesToLeavesAPushedObjectOnScreen)
{
    // A complete, valid response: if the old request still had a say, "Late" would replace the
    // pushed text.
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + textObject("Late");
    const struct {
        const char* end;
        std::function<void(HttpTransfer&)> comes;
    } ends[] = {
        {"silence", [](HttpTransfer& transfer) { HTTP_endSilentRequests(transfer.lastData + 30s); }},
        {"a close before any answer",
         [](HttpTransfer& transfer) { HTTP_onSocketEvent(transfer, HttpSocketEvent::Closed); }},
        {"a late answer",
         [&](HttpTransfer& transfer) {
             HTTP_onSocketEvent(transfer, HttpSocketEvent::Data, answer);
             HTTP_onSocketEvent(transfer, HttpSocketEvent::Closed);
         }},
    };
    for (const auto& [end, comes] : ends) {
        // Each ending comes once before the browser has handled the push and once after the object
        // is on screen.
        for (const bool onItsWay : {false, true}) {
            SCOPED_TRACE(std::string(end) + (onItsWay ? " while the object is on its way" : " after it is shown"));
            const HttpTransferPtr transfer = openPage();
            ASSERT_TRUE(transfer);
            QXX_acceptPushedObject(textObject("Pushed"), false);
            if (!onItsWay)
                settleBrowser();
            comes(*transfer);
            settleBrowser();
            EXPECT_EQ(firstRow(), "Pushed");
            // The old request must also be gone from the queue, not merely ignored.
            EXPECT_FALSE(HTTP_isQueued(*transfer->request));
            // Releasing the application gives the next round a fresh one, with a single pending
            // request as openPage demands.
            GUI_releaseApp(QXX_runningApp());
            settleBrowser();
        }
    }
}

TEST_F(PushedObjectTest, AnObjectShownAgainLooksAsItDidTheFirstTime)
{
    constexpr Rect kList{0, 43, 176, 183};
    const std::string objects[] = {
        textObject("Two\nlines"),
        textObject(std::string(30, 'w') + "\n" + std::string(30, 'w')),
        menuObject(menuItem("First", "http://h/1") + menuItem("Second", "http://h/2")),
        tag("NorvoIPPhoneInput", inputItem("A", "a", "A") + inputItem("B", "b", "A")),
    };
    for (const std::string& object : objects) {
        SCOPED_TRACE(object);
        // The two screens are compared pixel by pixel, which also catches scrolling, selection or
        // layout left over from the first showing.
        std::vector<Pixel> shown[2];
        for (std::vector<Pixel>& screen : shown) {
            QXX_acceptPushedObject(object, false);
            settleBrowser();
            screen = screenBox(kList);
            // The application is released between the showings, so the second must build
            // everything anew.
            GUI_releaseApp(QXX_runningApp());
            settleBrowser();
        }
        // A plain comparison keeps a failure from printing every pixel.
        EXPECT_TRUE(shown[0] == shown[1]);
    }
}

TEST_F(PushedObjectTest, ThePusherIsToldWhetherTheObjectCouldBeShown)
{
    // An object that only executes something counts as taken although it shows no text.
    // Well-formed markup is not enough: an unknown object, lower-case tags and a web page are
    // refused just like an unclosed tag or a bare ampersand.
    const struct {
        std::string object;
        PushOutcome outcome;
    } cases[] = {
        {textObject("Fine"), PushOutcome::Taken},
        {executeObject(executeItem("Play:a.raw")), PushOutcome::Taken},
        {"<NorvoIPPhoneText><Text>Unclosed</Text>", PushOutcome::Malformed},
        {textObject("Fish & chips"), PushOutcome::Malformed},
        {"<norvoipphonetext><text>Lower case</text></norvoipphonetext>", PushOutcome::Malformed},
        {"<html><body>A page</body></html>", PushOutcome::Malformed},
        {"<NorvoIPPhoneStatus><Text>Unknown</Text></NorvoIPPhoneStatus>", PushOutcome::Malformed},
        {"No object at all", PushOutcome::Malformed},
    };
    for (const auto& [object, outcome] : cases) {
        // Stays empty if the pusher is never answered, and an empty optional equals no outcome, so
        // silence fails the check too.
        std::optional<PushOutcome> told;
        QXX_answerPush(object, [&](PushOutcome given, const std::string&) { told = given; });
        settleBrowser();
        EXPECT_EQ(told, outcome) << object;
        GUI_releaseApp(QXX_runningApp());
        settleBrowser();
    }
}

TEST_F(PushedObjectTest, AnObjectThatWaitedForTheApplicationIsNotShownOnceForgotten)
{
    bool shown = false;
    // The callback ignores the outcome and records only that it ran, so any answer at all would
    // fail the test.
    QXX_answerPush(textObject("Pushed"), [&](PushOutcome, const std::string&) { shown = true; });
    // Must come before the browser settles, while the object is still waiting for the application
    // to start.
    QXX_forgetPushedObject();
    settleBrowser();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(QXX_runningApp()) << "the application finds nothing to show";
}

}  // namespace
