// Pushed objects: who may push, what each priority does, the internal URIs, and the screenshot.
#include "base/clock.h"
#include "base/scope.h"
#include "lib5183/audio_protocol.h"
#include "lib5183/call_block.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/push_relay.h"
#include "lib5183/shared_block.h"
#include "platform/devices.h"
#include "platform/platform.h"
#include "tests/support/phone_services.h"
#include "tests/support/pipe_reader.h"

#include <functional>
#include <future>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>

using testing::HasSubstr;
using namespace std::string_literals;

namespace {

// Builds one line exactly as the phone must write it, with the tab and the CRLF. Nothing is
// escaped here, so a URL with an ampersand has to be passed in its escaped form.
std::string responseItem(int status, const std::string& data, const std::string& url)
{
    return "\t<ResponseItem Status=\"" + std::to_string(status) + "\" Data=\"" + data + "\" URL=\"" + url + "\"/>\r\n";
}

std::string response(const std::string& items)
{
    return "<?xml version=\"1.0\"?>\r\n<NorvoIPPhoneResponse>\r\n" + items + "</NorvoIPPhoneResponse>\r\n";
}

// Objects reach gui in two ways here: through phone.web, which passes credentials along and waits
// for the answer, or as bare frames written to the request pipe, as another process on the phone
// could do.
class XmlPushTest : public ServicesTest {
protected:
    // Settles after the answer, so a caller can check at once that something did not happen.
    std::string execute(const std::string& items)
    {
        const PushAnswer answer = phone.web.push(executeObject(items));
        EXPECT_EQ(answer.result, PUSH_RESULT_OK);
        settle();
        return answer.body;
    }

    std::string run(const std::string& uri) { return execute(executeItem(uri)); }

    int audioRequests(int code) { return phone.audio.requests.count(&AudioFrame::code, code); }

    // Sends the authentication requests to the scripted server, where a test chooses the verdict.
    // The URL must be in the configuration before gui starts.
    void bootWithScriptedAuthentication()
    {
        phone.config.edit([&](CfgSegment& config) { fillField(config.urls.authentication, server.url("/auth")); });
        boot();
    }

    // A failed ASSERT leaves only this function, so a caller that has to stop must look at
    // HasFatalFailure().
    void startCall()
    {
        phone.calls.ring("Ann", "2001");
        ASSERT_TRUE(shows("Ann"));
        press("offhook");
    }

    // The user's name is also the text of the object, so the screen tells whose push got through.
    // The ampersand in the password makes the encoding matter.
    int pushAs(const std::string& user) { return phone.web.relay("XML=" + textObject(user), user, "p&w").result; }

    /// The bytes that wait in the request pipe.
    int waitingRequestBytes() const
    {
        // A failing ioctl counts as 0 too, so the pipe has to be open before a 0 can be taken to
        // mean that gui has read everything.
        int bytes = 0;
        return ioctl(requests.get(), FIONREAD, &bytes) == 0 ? bytes : 0;
    }

    static void expectNoCredentialsLeft()
    {
        // The buffers start as "unread", so a read that fills in nothing cannot pass for empty
        // credentials.
        char user[GUI_CREDENTIAL_SIZE] = "unread", password[GUI_CREDENTIAL_SIZE] = "unread";
        getGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, pushUser), user);
        getGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, pushPassword), password);
        EXPECT_STREQ(user, "");
        EXPECT_STREQ(password, "");
    }

    /// The request pipe, as another process writes to it; open once gui is.
    UniqueFd requests;
};

TEST_F(XmlPushTest, APusherIsAuthenticatedOnceByExactlyThisRequest)
{
    server.reply("/auth", "HTTP/1.0 200 OK\r\n\r\nAUTHORIZED");
    bootWithScriptedAuthentication();
    EXPECT_EQ(pushAs("ann b"), PUSH_RESULT_OK);
    EXPECT_TRUE(shows("ann b"));
    EXPECT_EQ(pushAs("ann b"), PUSH_RESULT_OK);
    // The second push by the same user must go by the verdict already given, without another
    // request.
    ASSERT_EQ(server.requests().size(), 1U);
    // The length of 56 belongs to the encoded body: 29 for the user and password, 12 for
    // "&devicename=", and 15 for the device name, which is KXP and twelve hexadecimal digits.
    EXPECT_THAT(server.requests()[0],
                testing::MatchesRegex("POST /auth HTTP/1.0\r\nUser-Agent: NorvoBrowser/1.0\r\n"
                                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 56\r\n"
                                      "(x-NorvoIPPhone[^\r]*\r\n){3}Accept: [^\r]*\r\nAccept-Language: [^\r]*\r\n"
                                      "Accept-Charset: [^\r]*\r\n\r\n"
                                      "UserID=ann%20b&Password=p%26w&devicename=KXP[0-9A-F]{12}"));

    char password[GUI_CREDENTIAL_SIZE] = "unread";
    getGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, pushPassword), password);
    EXPECT_STREQ(password, "");
}

// Both the status and the whole body count. A longer word, a line end after the right one, an
// empty body, a closed connection and the right word under an error status must all refuse. As the
// same user is refused each time, a refusal must not turn into a pass later.
TEST_F(XmlPushTest, AnyOtherAnswerRefuses)
{
    bootWithScriptedAuthentication();
    for (const std::string& reply :
         {httpOk("UN-AUTHORIZED"), httpOk("AUTHORIZED\r\n"), httpOk(""), ""s,
          "HTTP/1.0 401 Unauthorized\r\n\r\nAUTHORIZED"s, "HTTP/1.0 500 Internal Server Error\r\n\r\nAUTHORIZED"s}) {
        server.reply("/auth", reply);
        EXPECT_EQ(pushAs("mallory"), PUSH_RESULT_NOT_AUTHORIZED) << reply;
    }
    // Empty credentials are refused as well, for objects and for the screenshot.
    EXPECT_EQ(phone.web.relay("XML=" + textObject("mallory"), "", "").body,
              "020\r\n<NorvoIPPhoneError Number=\"4\" />");
    EXPECT_EQ(phone.web.relay("Screenshot", "", "").result, PUSH_RESULT_NOT_AUTHORIZED);
    EXPECT_TRUE(shows("Authorization Req"));
    EXPECT_FALSE(isShown("mallory"));
}

// Two objects are not well-formed XML, one has its tags in the wrong case, and two have a root
// that is not an object. Each gets the same error, and a good object afterwards proves that the
// pushes still work.
TEST_F(XmlPushTest, AnObjectThatCannotBeShownIsAnsweredWithAnError)
{
    boot();
    for (const std::string& object :
         {"<NorvoIPPhoneText><Text>Unclosed</Text>"s, textObject("Fish & chips"),
          "<norvoipphonetext><text>Lower case</text></norvoipphonetext>"s, "<html><body>A page</body></html>"s,
          "<NorvoIPPhoneStatus><Text>Unknown</Text></NorvoIPPhoneStatus>"s}) {
        const PushAnswer answer = phone.web.push(object);
        EXPECT_EQ(answer.result, PUSH_RESULT_BAD_OBJECT) << object;
        EXPECT_EQ(answer.body, "020\r\n<NorvoIPPhoneError Number=\"4\" />") << object;
        // Back to the idle screen, so that each object starts from the same place.
        press("onhook");
        ASSERT_TRUE(showsIdleScreen());
    }
    EXPECT_EQ(phone.web.push(textObject("Shown")).result, PUSH_RESULT_OK);
    EXPECT_TRUE(shows("Shown"));
}

// The first request gets no verdict, so its push fails. The second pusher must then wait for a
// verdict of their own and get neither the first one's verdict nor the first one's answer.
TEST_F(XmlPushTest, ALateVerdictAndItsAnswerAreNotTheNextPushers)
{
    bootWithScriptedAuthentication();
    ASSERT_NE(pushAs("first"), PUSH_RESULT_OK);
    // The push blocks until the verdict comes, and this thread has to script that verdict, so the
    // push runs beside it.
    auto second = std::async(std::launch::async, [&] { return pushAs("second"); });
    ASSERT_TRUE(isAskedFor("/auth", 2));
    EXPECT_TRUE(waitFor([&] { return server.openConnections() == 1; })) << "the first request is closed";
    server.reply("/auth", httpOk("AUTHORIZED"));
    EXPECT_EQ(second.get(), PUSH_RESULT_OK) << "and not the first pusher's refusal";

    server.reply("/auth", httpOk("NO"));
    // The earlier AUTHORIZED was given to the second user. The first is asked about anew and now
    // refused.
    EXPECT_EQ(pushAs("first"), PUSH_RESULT_NOT_AUTHORIZED);
}

// While the push thread is busy, a frame with credentials and one without wait in the same pipe.
// As gui cannot tell them apart, both must be dropped and the credentials wiped.
TEST_F(XmlPushTest, AFrameFromAnyOtherProcessNeverPassesWithAWaitingPushersCredentials)
{
    server.reply("/auth", httpOk("AUTHORIZED"));
    bootWithScriptedAuthentication();
    ASSERT_EQ(pushAs("ann"), PUSH_RESULT_OK);
    ASSERT_TRUE(shows("ann"));
    // From here on the server keeps its answer back, which holds the push thread and lets frames
    // pile up in the pipe.
    server.hold("/auth");
    // A frame that came without credentials keeps the pushed-XML thread asking the authentication URL meanwhile.
    ASSERT_EQ(SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, PUSH_REQUEST_OBJECT, textObject("Nobody's").c_str()), 0);
    ASSERT_TRUE(isAskedFor("/auth", 2));

    requests.reset(plat_open(PUSH_REQUEST_PATH, O_RDWR | O_NONBLOCK));
    auto ann =
        std::async(std::launch::async, [&] { return phone.web.relay("XML=" + textObject("Ann's"), "ann", "p&w"); });
    // The frame sent with credentials has to be in the pipe before the other is added, or there
    // would be nothing to confuse it with.
    ASSERT_TRUE(waitFor([&] { return waitingRequestBytes() > 0; }));
    ASSERT_EQ(SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, PUSH_REQUEST_OBJECT, textObject("Injected").c_str()), 0);
    // Ends the wait, so the push thread goes on to the frames in the pipe.
    server.reply("/auth", httpOk("DENIED"));
    ASSERT_TRUE(waitFor([&] { return waitingRequestBytes() == 0; }));

    EXPECT_NE(ann.get().result, PUSH_RESULT_OK) << "which of the two frames was Ann's cannot be told";
    settle();
    EXPECT_THAT(logText(), testing::Not(HasSubstr("<Text>Injected<"))) << "it was not even taken";
    EXPECT_FALSE(isShown("Injected"));
    expectNoCredentialsLeft();
    // The server now says DENIED, so this passes only because the verdict from the start of the
    // test is still remembered.
    EXPECT_EQ(pushAs("ann"), PUSH_RESULT_OK);
    EXPECT_TRUE(shows("ann"));
}

// Credentials must be gone once the bytes that came with them are, even if a broken frame in front
// has swallowed those bytes. Otherwise the next frame from elsewhere would pass with them.
TEST_F(XmlPushTest, CredentialsEndWithTheBytesTheyCameWithWhateverWaitedBeforeThem)
{
    server.reply("/auth", httpOk("AUTHORIZED"));
    bootWithScriptedAuthentication();
    ASSERT_EQ(pushAs("admin"), PUSH_RESULT_OK);
    ASSERT_TRUE(shows("admin"));
    // Users already accepted stay known, and anyone asked about from now on is refused.
    server.reply("/auth", httpOk("DENIED"));
    requests.reset(plat_open(PUSH_REQUEST_PATH, O_RDWR | O_NONBLOCK));

    // Another process makes the answer pipe, holds its lock, and pushes an object of its own, which gui refuses.
    const PipeReader ownAnswerPipe(PUSH_ANSWER_PATH);  // which the relay's pushes leave in place
    const UniqueFd held(plat_open(PUSH_ANSWER_PATH, O_RDWR | O_NONBLOCK));
    // While this lock is held, the push thread cannot deliver its refusal and stops there, so what
    // is written next stays unread in the pipe.
    std::optional<FileLock> lock(std::in_place, held.get(), F_WRLCK, monotonicUs());  // no other holds it
    ASSERT_EQ(SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, PUSH_REQUEST_OBJECT, textObject("Mallory's").c_str()), 0);
    // The second request proves that the push thread has taken the object, so it no longer counts
    // among the waiting bytes.
    ASSERT_TRUE(isAskedFor("/auth", 2));
    // Then a header that claims far more than follows, which would take the next request for its own.
    const std::string header = wordBytes({PUSH_REQUEST_OBJECT, EVQ_MAX_WORDS});
    ASSERT_EQ(write(requests.get(), header.data(), header.size()), std::ssize(header));
    auto admin =
        std::async(std::launch::async, [&] { return phone.web.relay("XML=" + textObject("Admin's"), "admin", "p&w"); });
    // More bytes than the header mean that the relay's frame has arrived behind it. A relay that
    // has already given up ends the wait too, so the test cannot hang here.
    ASSERT_TRUE(waitFor(
        [&] { return waitingRequestBytes() > std::ssize(header) || admin.wait_for(0s) == std::future_status::ready; }));
    // Lets the push thread finish its answer and read on, through the broken frame and the one
    // that follows it.
    lock.reset();
    ASSERT_TRUE(waitFor([&] { return waitingRequestBytes() == 0; }));
    // Sent only when the pipe is empty, so this frame stands alone and would pass if the
    // credentials were still there.
    ASSERT_EQ(SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, PUSH_REQUEST_OBJECT, textObject("Injected").c_str()), 0);
    EXPECT_NE(admin.get().result, PUSH_RESULT_OK);
    settle();
    EXPECT_FALSE(isShown("Injected"));
    EXPECT_FALSE(isShown("Admin's"));
    expectNoCredentialsLeft();

    // An answer pipe that stays locked holds the push thread up only for a while.
    lock.emplace(held.get(), F_WRLCK, monotonicUs());
    ASSERT_EQ(SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, PUSH_REQUEST_OBJECT, textObject("Mallory's").c_str()), 0);
    ASSERT_TRUE(waitForLog("The answer pipe stayed locked; the answer is dropped"));
    settle();
    // The push thread must have survived the dropped answer, and the user is still known although
    // the server would now refuse.
    EXPECT_EQ(phone.web.relay("XML=" + textObject("Admin again"), "admin", "p&w").result, PUSH_RESULT_OK);
    EXPECT_TRUE(shows("Admin again"));
}

// Each place is reached from the idle screen, the volume is opened over it, and an object is
// pushed. The object must replace the pop-up and bring its own soft keys, of which "Update" is
// one.
TEST_F(XmlPushTest, AnObjectIsShownOverTheVolumePopUpWhereverThatWasOpened)
{
    const struct {
        const char* place;
        std::function<void()> go;
    } places[] = {
        {"idle", [] {}},
        {"a list",
         [&] {
             press("down");
             ASSERT_TRUE(shows("Phone Settings"));
         }},
        {"an input",
         [&] {
             press("down");
             pick("Network Profiles");
             type("*#*");
             highlight("Profile 2");
             pressSoftKey("Change");
             pick("Profile Name");
             ASSERT_TRUE(shows("New value"));
         }},
        {"a call", [&] { startCall(); }},
    };
    boot();
    for (const auto& [place, go] : places) {
        SCOPED_TRACE(place);
        go();
        // An ASSERT that fails inside go() only returns from the lambda, so the test has to stop
        // itself here.
        ASSERT_FALSE(HasFatalFailure());
        press("volup");
        ASSERT_TRUE(shows("Level "));
        const std::string text = std::string("Over ") + place;
        ASSERT_EQ(phone.web.push(textObject(text)).result, PUSH_RESULT_OK);
        settle();
        ASSERT_TRUE(shows(text));
        EXPECT_FALSE(isShown("Level "));
        EXPECT_TRUE(std::ranges::count(softKeys(), "Update") > 0);
        saveScreen("push-over-volume");
        // Closes the object, so the next place is reached from the screen below it.
        press("onhook");
        ASSERT_TRUE(stopsShowing(text));
    }
}

// Opening the browser has to close the pop-up as well, and that must not cause a second request
// for the page.
TEST_F(XmlPushTest, APageThatAnObjectOpensOverTheVolumePopUpIsFetchedOnce)
{
    const std::string page = serve("/page", menuObject(menuItem("Fetched", "@/next")));
    boot();
    press("volup");
    ASSERT_TRUE(shows("Level "));
    run(page);
    ASSERT_TRUE(shows("Fetched"));
    settle();
    EXPECT_TRUE(isShown("Fetched"));
    // After settling, a repeated request would be in the list, which must hold exactly one target.
    EXPECT_THAT(server.targets(), testing::ElementsAre("/page"));
}

// A pushed object takes the place of a page still being loaded. The old connection must be closed,
// and neither its late answer nor its unanswered end may touch what is shown now.
TEST_F(XmlPushTest, APageAskedForBeforeAPushedObjectNeitherAnswersNorFailsOverIt)
{
    boot();
    int asked = 0;
    for (const std::string& reply : {httpOk(textObject("Late")), ""s}) {
        SCOPED_TRACE(reply.empty() ? "closed unanswered" : "answered late");
        server.hold("/slow");
        run(server.url("/slow"));
        // The server's record goes on from the first round to the second, so the number expected
        // grows with each.
        ASSERT_TRUE(isAskedFor("/slow", ++asked));
        ASSERT_EQ(phone.web.push(textObject("Pushed")).result, PUSH_RESULT_OK);
        ASSERT_TRUE(shows("Pushed"));
        EXPECT_TRUE(waitFor([&] { return server.openConnections() == 0; })) << "the page is given up";
        server.reply("/slow", reply);
        settle();
        EXPECT_TRUE(isShown("Pushed"));
        EXPECT_FALSE(isShown("Not Available") || isShown("Late"));
        press("onhook");
        ASSERT_TRUE(showsIdleScreen());
    }
}

TEST_F(XmlPushTest, ATextPushedAgainLooksAsItDidTheFirstTime)
{
    // Only the 140 rows from 43 up to 183 are compared. Whatever lies above and below them may
    // differ between the two showings.
    constexpr int kListTop = 43, kListBottom = 183;
    boot();
    Screen lists[2];
    for (Screen& list : lists) {
        ASSERT_EQ(phone.web.push(textObject("Shown twice, and the same each time")).result, PUSH_RESULT_OK);
        ASSERT_TRUE(shows("Shown twice"));
        settle();
        const Screen screen = SIM_readScreen();
        // The screen is one run of pixels, row after row, so a row starts at its number times the
        // display width.
        list.assign(screen.begin() + kListTop * kDisplayWidth, screen.begin() + kListBottom * kDisplayWidth);
        saveScreen("push-text-again");
        press("onhook");
        ASSERT_TRUE(showsIdleScreen());
    }
    EXPECT_TRUE(lists[0] == lists[1]);
}

TEST_F(XmlPushTest, AScreenshotIsTheScreen)
{
    boot();
    EXPECT_EQ(phone.web.push(textObject("Smile")).body, "");
    ASSERT_TRUE(shows("Update"));
    // The picture is compared with the screen as it is afterwards, so nothing may still be
    // changing when it is taken.
    settle();
    const PushAnswer shot = phone.web.relay("Screenshot", "demo", "demo");
    ASSERT_EQ(shot.body.size(), 116214U);
    EXPECT_EQ(pixelsUnlikeTheScreen(shot.body), 0);
}

// The files sit behind links at the paths gui writes to. The screenshot must come back whole with
// the linked file untouched, and a link in place of the answer pipe must not keep the object from
// being shown.
TEST_F(XmlPushTest, NoLinkTurnsAScreenshotOrAnAnswerOntoAnotherFile)
{
    boot();
    writeFile("/etc/kept", "secret");
    writeFile("/etc/also-kept", "secret");
    linkPath(PUSH_SCREENSHOT_PATH, "/etc/kept");
    EXPECT_EQ(phone.web.relay("Screenshot", "demo", "demo").body.size(), 116214U);
    EXPECT_TRUE(readFile("/etc/kept") == "secret");

    // A link put in place of the answer pipe after the relay made it. The pusher is known from the screenshot.
    linkPath(PUSH_ANSWER_PATH, "/etc/also-kept");
    // The frame goes straight into the pipe and not through the relay, so the credentials the
    // relay would leave have to be set by hand.
    setGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, pushUser), "demo");
    setGGuiVarVal(FIELD_STRING, offsetof(GGuiVar, pushPassword), "demo");
    ASSERT_EQ(SendMsgToGuiNamedQ(PUSH_REQUEST_PATH, PUSH_REQUEST_OBJECT, textObject("Linked").c_str()), 0);
    ASSERT_TRUE(shows("Linked"));
    // The relay must be able to work again after the link, so a normal push has to get its answer.
    EXPECT_EQ(phone.web.push(textObject("Answered after it")).result, PUSH_RESULT_OK);
    EXPECT_TRUE(readFile("/etc/also-kept") == "secret");
}

// While idle, items of all three kinds run, and the answer lists them in the order of the object.
// The URL is repeated there with its escaped ampersand, whereas the request to the server carries
// a plain one.
TEST_F(XmlPushTest, EveryPriorityRunsWhileIdleAndAPageStartsTheBrowser)
{
    const std::string page = serve("/page", textObject("Fetched")) + "?a=1&amp;b=2";
    boot();
    EXPECT_EQ(execute(executeItem("Play:a.raw", 2) + executeItem(page, 1) + executeItem("Play:b.raw")),
              response(responseItem(0, "Success", "Play:a.raw") + responseItem(0, "Success", page) +
                       responseItem(0, "Success", "Play:b.raw")));
    EXPECT_TRUE(shows("Fetched"));
    EXPECT_TRUE(isAskedFor("/page?a=1&b=2"));
    EXPECT_EQ(audioRequests(AUD_REQ_RING_PLAY), 2);
}

// The statistics are redrawn by themselves, which must not wipe out the error. Back must then lead
// to them and not to an empty page.
TEST_F(XmlPushTest, AnUnreachablePageIsReportedOverAScreenThatRefreshesItself)
{
    int port = 0;
    const UniqueFd closed = bindLoopbackPort(port);
    boot();
    press("down");
    pick("Status");
    pick("Network Statistics");
    ASSERT_TRUE(shows("Up Time"));
    run("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(shows("Connection failed"));
    pressSoftKey("Back");
    EXPECT_TRUE(shows("Up Time"));
}

// An item without a given priority runs at once, one with 1 is accepted but waits for the end of
// the call, and one with 2 is refused as busy. The sound is asked for as a call-waiting tone and
// not as a ring.
TEST_F(XmlPushTest, InACallItemsRunWaitOrAreRefused)
{
    const std::string page = serve("/page", textObject("Afterwards"));
    boot();
    startCall();
    EXPECT_EQ(execute(executeItem("Play:a.raw") + executeItem(page, 1) + executeItem("Init:Restart", 2)),
              response(responseItem(0, "Success", "Play:a.raw") + responseItem(0, "Success", page) +
                       responseItem(1, "Busy", "Init:Restart")));
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_CALLWAITING_TONE));
    // Must be checked before the call ends, since the waiting page is fetched right after it.
    EXPECT_THAT(server.requests(), testing::IsEmpty());
    phone.calls.hangUp();
    EXPECT_TRUE(shows("Afterwards"));
    EXPECT_THAT(phone.init.exits.all(), testing::IsEmpty());
}

// Port 0 leaves the choice to the phone, which reports 20480 in its answer. A second stream to
// listen to is refused while the first runs, but one to send can be added. Stopping the listening
// must leave the sending alone.
TEST_F(XmlPushTest, StreamsStartOnceAndStop)
{
    boot();
    EXPECT_THAT(run("RTPRx:10.0.0.9:0"), HasSubstr(responseItem(0, "20480", "RTPRx:10.0.0.9:0")));
    EXPECT_THAT(run("RTPMRx:239.0.0.9:9"), HasSubstr("Status=\"1\" Data=\"Busy\""));
    run("RTPTx:10.0.0.9:4000");
    EXPECT_EQ(audioRequests(AUD_REQ_OPEN_EGRESS_CHANNEL), 1);
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_OPEN_INGRESS_CHANNEL));
    EXPECT_THAT(run("RTPRx:Stop"), HasSubstr("Success"));
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_CLOSE_HOOT_EGRESS_CHANNEL));
    EXPECT_EQ(audioRequests(AUD_REQ_CLOSE_HOOT_INGRESS_CHANNEL), 0);
}

// Makes an item run later than its pusher is willing to wait. The push must count as accepted,
// with an empty answer, and the item must still run.
TEST_F(XmlPushTest, AnObjectThatRunsLateIsAcceptedAllTheSame)
{
    boot();
    // Pushing once beforehand has the user accepted already, so the later push is not delayed by a
    // request for a verdict.
    ASSERT_EQ(phone.web.push(textObject("The pusher is known")).result, PUSH_RESULT_OK);
    ASSERT_TRUE(shows("The pusher is known"));
    settle();
    // Declared outside the block because the destructor of such a future waits for its thread, and
    // the push should not be waited for while the call state is held.
    std::future<PushAnswer> late;
    {
        // The GUI thread stops at the call state that its next item asks for, until the pusher has had an answer.
        void* block = nullptr;
        int semId = 0;
        ASSERT_EQ(getGTMLXVarPointer(&block, &semId), 0);
        late =
            std::async(std::launch::async, [&] { return phone.web.push(executeObject(executeItem("Play:a.raw", 1))); });
        const bool answered = late.wait_for(60s) == std::future_status::ready;
        // Released before the ASSERT, because leaving the test with the block held would stop the
        // GUI thread for good.
        releaseGTMLXVarPointer(block, &semId);
        ASSERT_TRUE(answered);
    }
    const PushAnswer answer = late.get();
    EXPECT_EQ(answer.result, PUSH_RESULT_OK);
    EXPECT_EQ(answer.body, "") << "the pusher was answered before the item ran";
    EXPECT_TRUE(receives(phone.audio.requests, &AudioFrame::code, AUD_REQ_RING_PLAY));
}

TEST_F(XmlPushTest, UrisReachCallSignalling)
{
    // The expected data begins with four numbers of four bytes each, lowest byte first. The text
    // and a zero byte follow from byte 16.
    const auto block = [](char a, char b, char c, char d, const char* data) {
        return std::string{a, 0, 0, 0, b, 0, 0, 0, c, 0, 0, 0, d, 0, 0, 0} + data + '\0';
    };
    // In "UserData:7:a:b" only the first colon after the 7 separates, so the text is "a:b". The 1
    // in "UserDataSoftKey:None:8:1:c" does not reach the data. "ext " is dropped from a number,
    // and the line of DialLine is not part of the digits. In the last case everything after
    // "Dial:" is one number, so no reset may follow.
    const struct {
        std::string uri;
        SkEventCode code;
        std::string data;
    } cases[] = {
        {"UserData:7:a:b", SK_CODE_SENDUSERDATA, block(7, 0, 0, 0, "a:b")},
        {"UserDataSoftKey:None:8:1:c", SK_CODE_SENDUSERDATA, block(8, 0, 0, 0, "c")},
        {"UserCallData:1:2:3:4:d", SK_CODE_SENDUSERDATA, block(1, 2, 3, 4, "d")},
        {"UserCallDataSoftKey:Exit:5:6:e", SK_CODE_SENDUSERDATA, block(5, 6, 0, 0, "e")},
        {"Init:CallHistory", SK_CODE_CLEAR_NEW_MISSED_CALLS, ""},
        {"Key:KeyPad5", SK_CODE_KEY_DIGIT, ""},
        {"dial:ext 2001", SK_CODE_AUTODIAL, "2001\0"s},
        {"DialLine:1:2002", SK_CODE_AUTODIAL, "2002\0"s},
        {"Dial:3&amp;href=settings&amp;event=FACTRESET", SK_CODE_AUTODIAL, "3&href=settings&event=FACTRESET"},
    };
    boot();
    for (const auto& c : cases) {
        run(c.uri);
        EXPECT_TRUE(isSignalled(c.code, c.data)) << c.uri;
    }
    EXPECT_THAT(phone.config.resets.all(), testing::IsEmpty());
}

TEST_F(XmlPushTest, SomeUrisDoNothing)
{
    boot();
    press("down");
    ASSERT_TRUE(shows("Phone Settings"));
    // Opening the menu may already have caused events, and only those of the URIs are to be
    // counted.
    phone.calls.events.clear();
    for (const char* uri : {"DialLine:", "Dial:none", "Key:keypad5", "SoftKey:Select", "UserUnknown:1", "AppEnable:1",
                            "Play:../../etc/passwd", "ftp://host/", "RTPRx:"})
        run(uri);
    EXPECT_THAT(phone.calls.events.all(), testing::IsEmpty());
    EXPECT_EQ(audioRequests(AUD_REQ_RING_PLAY), 0);
    // The highlighted line also proves that no soft key was pressed and no page opened on the way.
    // Key names depend on case: "KeyPad5" works in the test above, "keypad5" does not.
    EXPECT_TRUE(isHighlighted("Phone Settings"));
}

// Each of the first five URIs must close a text that is showing, which is why a fresh one is
// pushed every time. EditDial opens the editor with the dash removed, and the dialled data is the
// seven digits and a zero byte.
TEST_F(XmlPushTest, UrisOpenAndCloseTheBrowser)
{
    boot();
    for (const char* uri : {"Init:Services", "Key:Services", "Key:Info", "SoftKey:exit", "UserCallData:1:Back"}) {
        phone.web.push(textObject("Showing"));
        ASSERT_TRUE(shows("Showing"));
        run(uri);
        ASSERT_TRUE(showsIdleScreen()) << uri;
    }
    run("EditDial:555-0142");
    ASSERT_TRUE(shows("5550142"));
    pressSoftKey("Dial");
    EXPECT_TRUE(isSignalled(SK_CODE_DIAL_NUMBER, "5550142\0"s));
}

TEST_F(XmlPushTest, InitRestartRestarts)
{
    boot();
    // Pushed without run(), so the test does not depend on an answer or on the phone settling
    // while it restarts.
    phone.web.push(executeObject(executeItem("Init:Restart")));
    ASSERT_TRUE(receives(phone.init.exits, &InitProcess::Exit::asked, true));
    EXPECT_TRUE(showsIdleScreen());
}

// An object that comes from call signalling is answered there and not through the answer pipe.
// Execute items are listed in that answer, while a text gives just a zero byte.
TEST_F(XmlPushTest, AnObjectFromCallSignallingIsAnswered)
{
    boot();
    ASSERT_EQ(GUI_doExtPostCard(executeObject(executeItem("Init:AppStatus")).c_str()), 0);
    EXPECT_TRUE(isSignalled(SK_CODE_USERDATA_RESP, "Init:AppStatus"));
    ASSERT_EQ(GUI_doExtPostCard(textObject("From a file").c_str()), 0);
    EXPECT_TRUE(shows("From a file"));
    EXPECT_TRUE(isSignalled(SK_CODE_USERDATA_RESP, "\0"s));
}

// The names tried are a wrong one, one that starts correctly and then climbs out of its directory,
// and one with a single digit at the end. For none of them may gui show or remove a file.
TEST_F(XmlPushTest, AMessageNamingAnyOtherFileLeavesThatFileAlone)
{
    boot();
    const std::string object = textObject("Not from the library");
    for (const char* path : {"/var/tmp/object.xml", "/var/tmp/xmlfile.0001/../object.xml", "/var/tmp/xmlfile.1"}) {
        // Both files are written anew for each name, so one removed in an earlier round cannot
        // fail a later one.
        writeFile("/var/tmp/object.xml", object);
        writeFile("/var/tmp/xmlfile.1", object);
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_PUSHED_OBJECT_FILE, path);
        settle();
        EXPECT_TRUE(fileExists("/var/tmp/object.xml") && fileExists("/var/tmp/xmlfile.1")) << path;
        EXPECT_FALSE(isShown("Not from the library")) << path;
    }
    // The same object sent in the proper way is shown, so it was the name that kept it off the
    // screen before.
    ASSERT_EQ(GUI_doExtPostCard(object.c_str()), 0);
    EXPECT_TRUE(shows("Not from the library"));
}

// The names have the right form here, so only the kind of file can give it away: a symbolic link,
// a second hard link to another file, or a pipe. None may be read.
TEST_F(XmlPushTest, AnObjectFileIsReadOnlyFromAPlainFileOfItsOwn)
{
    boot();
    writeFile("/etc/secret", textObject("Only for root"));
    ASSERT_EQ(chmod(plat_path("/etc/secret").text, 0600), 0);
    const std::string secret = plat_path("/etc/secret").text;
    const struct {
        const char* path;
        std::function<void(const std::string&)> put;  // at the path on this machine
    } cases[] = {
        {GUI_OBJECT_FILE_PREFIX ".9001",
         [&](const std::string&) { linkPath(GUI_OBJECT_FILE_PREFIX ".9001", "/etc/secret"); }},
        {GUI_OBJECT_FILE_PREFIX ".9002", [&](const std::string& mapped) { link(secret.c_str(), mapped.c_str()); }},
        {GUI_OBJECT_FILE_PREFIX ".9003", [&](const std::string& mapped) { mkfifo(mapped.c_str(), 0666); }},
    };
    for (const auto& [path, put] : cases) {
        SCOPED_TRACE(path);
        const std::string mapped = plat_path(path).text;
        put(mapped);
        // Runs on every way out of the round, including a failed ASSERT, so a GUI thread caught
        // opening the pipe cannot block the end of the test.
        const ScopeExit end([&] {
            // A reader that waits for a writer is let go: the writer comes and goes.
            const UniqueFd writer(::open(mapped.c_str(), O_WRONLY | O_NONBLOCK));
        });
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_PUSHED_OBJECT_FILE, path);
        settle();
        EXPECT_FALSE(isShown("Only for root"));
        // A new text for each case proves that the GUI thread still handles messages and was not
        // left waiting on the pipe.
        const std::string next = textObject(std::string("After ") + path);
        ASSERT_EQ(GUI_doExtPostCard(next.c_str()), 0);
        ASSERT_TRUE(shows(std::string("After ") + path)) << "the GUI thread waits";
    }
}

}  // namespace
