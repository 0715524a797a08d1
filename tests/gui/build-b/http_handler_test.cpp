#include "gui/build-b/http_handler.h"

#include "base/scope.h"
#include "gui/markup/windows/main_list.h"
#include "tests/support/browser_test.h"

#include <sys/socket.h>

namespace {

using HttpHandlerTest = BrowserTest;

TEST_F(HttpHandlerTest, ShowsOnlyWhatAKnownUserPostsAndAnswersNobody)
{
    const struct {
        std::string credentials;
        HttpdMethod method;
        bool shown;
    } cases[] = {{"YTp4", HttpdMethod::Post, false},
                 {"YTpiYw==", HttpdMethod::Get, false},
                 {"YTpiYw==", HttpdMethod::Post, true}};
    GUI_storeCredentials({"a", "bc"});
    for (const auto& c : cases) {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
        const UniqueFd own(ends[0]), client(ends[1]);
        std::string text = "Authorization: Basic " + c.credentials +
                           "\r\n\r\n\r\nxml=%3CNorvoIPPhoneText><Prompt>a+b</Prompt></NorvoIPPhoneText>";
        ASSERT_GT(write(client.get(), text.data(), text.size()), 0);
        HttpdConnection connection = HTTPD_openConnection(own.get());
        HTTPD_handleRequest(connection, c.method);
        settleBrowser();
        EXPECT_EQ(WIN_mainList().prompt, c.shown ? "a+b" : "");
        EXPECT_EQ(read(client.get(), text.data(), 1), -1);
    }
}

}  // namespace
