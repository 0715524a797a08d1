// The simulator as its users meet it: the program and its HTTP interface.
#include "base/build_variant.h"
#include "base/text.h"
#include "lib5183/config.h"
#include "lib5183/push_relay.h"
#include "tests/support/phone_test.h"

#include <csignal>
#include <filesystem>
#include <httplib.h>
#include <optional>
#include <sys/wait.h>

namespace {

using testing::HasSubstr;

// Boots a telephone for each test and sends requests to its own web server, while the inherited
// helpers look at the screen, so that an effect can be checked from both sides.
class WebInterfaceTest : public PhoneTest {
protected:
    void SetUp() override
    {
        // Longer than the client's usual five seconds. A request that timed out would give an
        // empty result, which post() and many tests dereference without asking.
        client.set_read_timeout(60s);
        boot();
    }

    int post(const std::string& path) { return client.Post(path)->status; }

    // Built after the base class's phone, whose web server can already tell its address, and
    // before boot().
    httplib::Client client{phone.web.url()};
};

TEST_F(WebInterfaceTest, KeysAndSwitchesWorkTheTelephone)
{
    EXPECT_EQ(post("/switch/call?name=Nils&number=77"), 200);
    ASSERT_TRUE(shows("Nils"));
    EXPECT_THAT(client.Get("/state")->body, HasSubstr(R"("call":1)"));
    // A press may be sent as two requests, down and up, or as one with a hold time, as for the
    // on-hook key below.
    EXPECT_EQ(post("/key/offhook/down"), 200);
    EXPECT_EQ(post("/key/offhook/up"), 200);
    ASSERT_TRUE(shows("Connected"));
    EXPECT_EQ(post("/key/onhook?hold=60"), 200);
    ASSERT_TRUE(showsIdleScreen());
    // The escape ends before P, which is no hexadecimal digit, so this compares the first four
    // bytes of a PNG signature.
    EXPECT_THAT(client.Get("/screen.png")->body, testing::StartsWith("\x89PNG"));
    EXPECT_THAT(client.Get("/")->body, HasSubstr("data-key=\"soft1\""));

    // One case each for a key name that does not exist, a negative hold, a value of 101 and a
    // switch without a value.
    for (const char* path : {"/key/enter", "/key/1?hold=-1", "/switch/battery?value=101", "/switch/radio"})
        EXPECT_EQ(post(path), 400) << path;
    // The refusal lists the names that do exist; the spaces around them make sure that whole names
    // are matched.
    EXPECT_THAT(client.Post("/key/enter")->body, HasSubstr(" soft1 soft2 "));
}

TEST_F(WebInterfaceTest, PushesAndScreenShotsNeedTheirPassword)
{
    // The field is not percent-encoded. That works because the text holds no '&', '+' or '%',
    // which a form would read differently.
    const std::string body = "XML=<NorvoIPPhoneText><Text>Lunch is here</Text></NorvoIPPhoneText>";
    client.set_basic_auth("demo", "wrong");
    EXPECT_EQ(client.Post("/push", body, "application/x-www-form-urlencoded")->status, 401);
    client.set_basic_auth("demo", "demo");
    EXPECT_EQ(client.Post("/push", body, "application/x-www-form-urlencoded")->status, 200);
    ASSERT_TRUE(shows("Lunch is here"));
    // A screenshot has a fixed length, so one that was cut short would be noticed here.
    EXPECT_EQ(client.Get("/screenshot")->body.size(), PUSH_ANSWER_SIZE);
}

TEST_F(WebInterfaceTest, ARefusedPushOrScreenShotIsAnsweredWithTheErrorDocument)
{
    const char* form = "application/x-www-form-urlencoded";
    const std::string body = "XML=<NorvoIPPhoneText><Text>Lunch is here</Text></NorvoIPPhoneText>";
    // Asked first without credentials, as HTTP clients do, the telephone asks for them and shows nothing.
    for (const char* password : {"", "wrong"}) {
        SCOPED_TRACE(password);
        // The client keeps credentials once they are set and sends them with every later request,
        // so the round without any has to come first.
        if (*password != '\0')
            client.set_basic_auth("demo", password);
        const httplib::Result answers[] = {client.Post("/push", body, form), client.Get("/screenshot")};
        for (const httplib::Result& answer : answers) {
            // A result without a response converts to false, and must not be dereferenced.
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 401);
            EXPECT_EQ(answer->body, "<NorvoIPPhoneError Number=\"4\" />");
            EXPECT_EQ(answer->get_header_value("WWW-Authenticate"), "Basic realm=\"telephone\"");
        }
        // isShown() looks only once, so the screen has to be at rest before the absence of a text
        // means anything.
        settle();
        // Only a wrong password is reported on the screen; a request without credentials leaves it
        // alone.
        EXPECT_EQ(isShown("Authorization Req"), *password != '\0');
    }
}

TEST_F(WebInterfaceTest, TheObjectsFieldIsNamedInAnyCase)
{
    client.set_basic_auth("demo", "demo");
    for (const char* field : {"XML", "xml", "Xml"}) {
        // Each round sends its own text, so that the page of the round before cannot pass for this
        // one.
        const std::string text = std::string("Sent as ") + field;
        const auto answer = client.Post(
            "/push", httplib::Params{{field, "<NorvoIPPhoneText><Text>" + text + "</Text></NorvoIPPhoneText>"}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << field;
        EXPECT_TRUE(shows(text));
    }
}

TEST_F(WebInterfaceTest, APushThatNobodyReadsIsAnsweredWithALine)
{
    // Holding the key switches the telephone off; a process id of 0 means that gui no longer runs.
    holdUntil("onhook", [&] { return phone.init.guiPid() == 0; });
    client.set_basic_auth("demo", "demo");
    // The credentials are right, so a refusal can only come from gui not being there to read the
    // push.
    const httplib::Result answers[] = {client.Post("/push", "XML=<NorvoIPPhoneText><Text>Off</Text></NorvoIPPhoneText>",
                                                   "application/x-www-form-urlencoded"),
                                       client.Get("/screenshot")};
    for (const httplib::Result& answer : answers) {
        ASSERT_TRUE(answer);
        // HTTP's status for a relay whose other side did not answer in time; the body is a plain
        // sentence instead of the error document.
        EXPECT_EQ(answer->status, 504);
        EXPECT_THAT(answer->body, testing::EndsWith(".\n"));
        EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain");
    }
}

TEST_F(WebInterfaceTest, APushMayBeAsLongAsTheTelephoneTakes)
{
    // Fills the text until the whole object has exactly the given length, which must be at least
    // that of the tags and title, or the subtraction wraps around. For "Long" the tags and title
    // take 69 bytes, so a limit of 20479 leaves 20410 percent signs.
    const auto object = [](const std::string& title, std::size_t length) {
        const std::string head = "<NorvoIPPhoneText><Title>" + title + "</Title><Text>";
        const std::string tail = "</Text></NorvoIPPhoneText>";
        return head + std::string(length - head.size() - tail.size(), '%') + tail;  // escaped in a form
    };
    client.set_basic_auth("demo", "demo");
    // In the form each percent sign becomes "%25", so the body is about three times as long as the
    // object; the limit must be applied after decoding. The leading space makes the field 20480
    // bytes, and as the push is accepted it does not count.
    const auto longest = client.Post("/push", httplib::Params{{"XML", " " + object("Long", PUSH_OBJECT_MAX_LENGTH)}});
    ASSERT_EQ(longest->status, 200) << longest->body;
    EXPECT_TRUE(shows("Long"));
    press("onhook");
    ASSERT_TRUE(showsIdleScreen());

    // Replacing one percent sign by a two-byte letter keeps the number of characters but raises
    // the size from 20479 to 20480 bytes, one too many.
    std::string accented = object("Longer", PUSH_OBJECT_MAX_LENGTH);
    accented.replace(accented.find('%'), 1, "\u00e9");  // gui counts bytes, and so does the limit
    const auto tooLong = client.Post("/push", httplib::Params{{"XML", accented}});
    EXPECT_EQ(tooLong->status, 413);
    EXPECT_EQ(tooLong->body, "The telephone takes objects of up to 20479 bytes; this one has 20480.\n");
    // At four times the limit the answer no longer gives an exact size, only that there is more.
    const std::string endless = "XML=" + std::string(4 * PUSH_OBJECT_MAX_LENGTH, 'x');
    const auto tooMuch = client.Post("/push", endless, "application/x-www-form-urlencoded");
    EXPECT_EQ(tooMuch->status, 413);
    EXPECT_THAT(tooMuch->body, HasSubstr("this one has more"));
    settle();
    EXPECT_TRUE(showsIdleScreen());

    // Sent without encoding, the percent signs are not followed by two hexadecimal digits and have
    // to be taken as they stand. The object is exactly as long as allowed.
    const std::string plain = "XML=" + object("Plain", PUSH_OBJECT_MAX_LENGTH);
    EXPECT_EQ(client.Post("/push", plain, "application/x-www-form-urlencoded")->status, 200);
    EXPECT_TRUE(shows("Plain"));
}

TEST_F(WebInterfaceTest, APushMayBeTheObjectAsItIsAndEveryRefusalSaysWhy)
{
    const char* form = "application/x-www-form-urlencoded";  // as curl sends a file
    client.set_basic_auth("demo", "demo");
    // The content type claims a form, yet the body is the bare object, so it has to be recognised
    // by how it begins.
    const auto plain = client.Post("/push", "<NorvoIPPhoneText><Text>As it is</Text></NorvoIPPhoneText>", form);
    ASSERT_EQ(plain->status, 200) << plain->body;
    EXPECT_TRUE(shows("As it is"));

    // The first body is "<" and 20479 letters, one byte over the limit; the second is far beyond
    // it. The third is a form without the field XML, and the last has an acceptable size but does
    // not parse, which is answered with the error document.
    const struct {
        std::string body;
        int status;
        const char* why;
    } refusals[] = {
        {"<" + std::string(PUSH_OBJECT_MAX_LENGTH, 'x'), 413, "objects of up to 20479 bytes; this one has 20480.\n"},
        {"<" + std::string(4 * PUSH_OBJECT_MAX_LENGTH, 'x'), 413, "this one has more.\n"},
        {"Lunch=now", 400, "A push is an XML object, sent as it is or as the field XML of a form.\n"},
        {"<NorvoIPPhoneText><Text>Unclosed</Text>", 400, "<NorvoIPPhoneError Number=\"4\" />"},
    };
    for (const auto& [body, status, why] : refusals) {
        const auto answer = client.Post("/push", body, form);
        // Only the start of a body goes into the message, as the longest has 81917 bytes.
        EXPECT_EQ(answer->status, status) << body.substr(0, 20);
        EXPECT_THAT(answer->body, testing::EndsWith(why)) << body.substr(0, 20);
    }
}

TEST_F(WebInterfaceTest, APortInUseIsRefused)
{
    // The last colon is the one before the port; the first belongs to "http:".
    const int port = std::stoi(phone.web.url().substr(phone.web.url().rfind(':') + 1));
    EXPECT_THROW(WebServer({.port = port}), std::runtime_error);
}

// Runs the simulator as a program of its own in a child process. Whoever calls start() must also
// reap that child, through endOf() or reapChild().
class SimulatorProgramTest : public RootTest {
protected:
    /// Starts the simulator in this test's root, with its output in the root's file `output`.
    pid_t start(const char* guiCommand = nullptr, const char* output = "/output")
    {
        // The lambda runs in the child, and execl returns from it only when the program could not
        // be started.
        return forkChild([&] {
            const char* program =
                kSecondBuild ? PHONE_BINARY_DIR "/bin/phone-sim-b" : PHONE_BINARY_DIR "/bin/phone-sim";
            dup2(creat((root.folder() + output).c_str(), 0644), STDOUT_FILENO);
            // Both streams share one open file and thus one position, so neither overwrites what
            // the other wrote.
            dup2(STDOUT_FILENO, STDERR_FILENO);
            // Port 0 lets the system choose a free one, which addressIn() then reads from the
            // output. Without a guiCommand the first null already ends the argument list.
            return execl(program, program, "--port", "0", "--root", root.folder().c_str(), guiCommand ? "--" : nullptr,
                         guiCommand, nullptr);
        });
    }

    /// The address that a simulator printed once its telephone was up; empty when it did not in time.
    std::string addressIn(const char* output)
    {
        const std::string mark = "The telephone is at ";
        std::string text;
        // The file is read anew at each look, and the text that held the mark is kept for the
        // lines below.
        if (!waitFor([&] { return (text = readFile(output)).find(mark) != std::string::npos; }))
            return {};
        const std::size_t start = text.find(mark) + mark.size();
        return text.substr(start, text.find('/', text.find("//", start) + 2) - start);
    }

    /// The exit status of a child that ends in time; otherwise it is interrupted and nothing is returned.
    static std::optional<int> endOf(pid_t child)
    {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child runs, and its id once, when it is reaped.
        // An end by signal 9 gives -9, which no exit status can be.
        if (waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }))
            return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        // Ended and reaped all the same, so that it does not go on working in the root after the
        // test.
        kill(child, SIGINT);
        reapChild(child);
        return std::nullopt;
    }
};

TEST_F(SimulatorProgramTest, ARootInUseIsRefusedAndTheFirstSimulatorKeepsWorking)
{
    const pid_t first = start();
    const std::string address = addressIn("/output");
    ASSERT_FALSE(address.empty()) << readFile("/output");
    // The address is printed by the simulator, but the push below also needs gui at work.
    ASSERT_TRUE(waitForLog("GUI Event = SK_GUIREFRESH"));

    // A separate output file keeps the first simulator's output as it was.
    const std::optional<int> second = endOf(start(nullptr, "/output2"));
    ASSERT_TRUE(second.has_value()) << "a second simulator ran in the same root:\n" << readFile("/output2");
    EXPECT_NE(*second, 0);
    EXPECT_THAT(readFile("/output2"), HasSubstr(address));
    // The refusal names the process that holds the root. That is the id from start(), because
    // execl keeps the process id.
    EXPECT_THAT(readFile("/output2"), HasSubstr("process " + std::to_string(first)));

    httplib::Client client(address);
    client.set_basic_auth("demo", "demo");
    const auto pushed = client.Post("/push", "XML=<NorvoIPPhoneText><Text>Still here</Text></NorvoIPPhoneText>",
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->status, 200);
    EXPECT_THAT(client.Get("/state")->body, HasSubstr(R"("registration":1)"));
    kill(first, SIGINT);
    EXPECT_EQ(reapChild(first), 0) << readFile("/output");
}

TEST_F(SimulatorProgramTest, ARootThatASimulatorLeftWhenItDiedIsTakenOver)
{
    const pid_t first = start();
    ASSERT_FALSE(addressIn("/output").empty()) << readFile("/output");
    // SIGKILL cannot be caught, so the simulator ends without clearing up after itself.
    kill(first, SIGKILL);
    // A dead child keeps its process id until it is reaped, so this comes before the second start.
    reapChild(first);

    const pid_t second = start(nullptr, "/output2");
    EXPECT_FALSE(addressIn("/output2").empty()) << readFile("/output2");
    kill(second, SIGINT);
    EXPECT_EQ(reapChild(second), 0) << readFile("/output2");
}

TEST_F(SimulatorProgramTest, AnInterruptEndsGuiAndReleasesTheKeys)
{
    const pid_t simulator = start();
    ASSERT_TRUE(waitForLog("GUI Event = SK_GUIREFRESH"));
    kill(simulator, SIGINT);
    EXPECT_EQ(reapChild(simulator), 0) << readFile("/output");
    EXPECT_THAT(readFile("/output"), HasSubstr("http://127.0.0.1:"));
    // The folder itself has to remain, since is_empty() throws for a path that does not exist.
    EXPECT_TRUE(std::filesystem::is_empty(root.folder() + "/.keys"));
}

TEST_F(SimulatorProgramTest, AGuiThatDiesIsReportedWithItsLog)
{
    // The command `false` stands in for gui and ends at once with status 1, the status that the
    // message must quote.
    EXPECT_EQ(reapChild(start("false")), EXIT_FAILURE);
    EXPECT_THAT(readFile("/output"), HasSubstr("(status 1); see " + root.folder() + kGuiOutputPath));
}

using ConfigManagerTest = RootTest;

TEST_F(ConfigManagerTest, SavedSettingsOutlastARestart)
{
    GlobalModeSettings mode = {};
    {
        // The block ends this phone before the next one opens the same root, as a restart would.
        const Phone phone;
        mode.brightness = 3;
        setGlobalModeSettings(&mode);
        // The setting arrives as a change that has to be seen before the phone goes, or there
        // might be nothing saved to find.
        ASSERT_TRUE(waitFor([&] { return !phone.config.changes.all().empty(); }));
    }
    const SimRoot again(root.folder());
    EXPECT_EQ(Phone().config.read().globalMode.brightness, 3);
}

TEST_F(ConfigManagerTest, ChosenUrlsLastAndTheSimulatorsOwnFollowItsPort)
{
    const auto urlsOf = [](Phone& phone) { return phone.config.read().urls; };
    const std::string mine = "http://127.0.0.1:8000/pages/services.xml";  // the samples, served by another server
    {
        // Services and idle are chosen here. Directories and the idle timeout are not, so the
        // first gets a page of the phone's own server and the second its default.
        Phone phone({},
                    {.services = mine, .directories = {}, .idle = "http://idle.example/clock.xml", .idleTimeout = {}});
        EXPECT_EQ(fieldView(urlsOf(phone).services), mine);
        EXPECT_EQ(fieldView(urlsOf(phone).directories), phone.web.url() + "/pages/directories.xml");
        EXPECT_EQ(urlsOf(phone).idleTimeout, kSimIdleTimeout);
    }
    {
        // Another port, and a change that is saved: the root keeps what was chosen, and none of the old port.
        Phone phone;
        EXPECT_EQ(fieldView(urlsOf(phone).services), mine);
        EXPECT_EQ(fieldView(urlsOf(phone).idle), "http://idle.example/clock.xml");
        // The setter takes the whole structure, so it is read first and changed in one field. What
        // is written back also holds addresses with this phone's port, and those must not stick.
        URLSettings urls = urlsOf(phone);
        copyText(urls.messages, "http://vm.example/");
        setURLSettings(&urls);
        ASSERT_TRUE(waitFor([&] { return !phone.config.changes.all().empty(); }));
    }
    // Another phone has another port. Its own pages must follow that port, while the messages
    // address saved by the phone before stays.
    Phone phone({}, {.services = "", .directories = {}, .idle = "", .idleTimeout = {}});
    const URLSettings urls = urlsOf(phone);
    EXPECT_EQ(fieldView(urls.services), phone.web.url() + "/pages/services.xml");
    EXPECT_EQ(fieldView(urls.directories), phone.web.url() + "/pages/directories.xml");
    EXPECT_EQ(fieldView(urls.authentication), phone.web.url() + "/authenticate");
    EXPECT_EQ(fieldView(urls.messages), "http://vm.example/");
    EXPECT_EQ(fieldView(urls.idle), "");
}

}  // namespace
