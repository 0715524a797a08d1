// What the HTTP thread asks the screen for when a server answers nothing, with the test in the place of the thread.
#include "base/build_variant.h"
#include "gui/markup/application.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/windows/main_list.h"
#include "gui/net/http_client.h"
#include "gui/net/http_transfers.h"
#include "tests/support/browser_test.h"

namespace {

using HttpReceiveTest = BrowserTest;

/// Ends a fetch as the HTTP thread does when its server closes, or falls silent, before a byte of a body.
void failFetch(HttpSocketEvent event)
{
    const HttpRequestPtr request = HTTP_newRequest("http://127.0.0.1/page", 100, nullptr);
    request->state = HttpState::ReadingHeaders;
    HTTP_onSocketEvent(*HTTP_findRequest(*request), event);
    settleBrowser();
}

bool fetchesACard()
{
    return std::ranges::any_of(HTTP_client().transfers, [](const HttpTransferPtr& transfer) {
        return transfer->request->url.find("card=") != std::string::npos;
    });
}

TEST_F(HttpReceiveTest, AFailureCardComesFromTheTelephonesDecksAndIsNeverFetched)
{
    BTX_storeCard("test", "error", "<card><window><title>Unanswered</title></window></card>");
    BTX_storeCard("test", "httpfail", "<card><window><title>Silent</title></window></card>");
    const struct {
        HttpSocketEvent event;
        const char* card;
    } failures[] = {
        {HttpSocketEvent::Closed, "Unanswered"},
        {HttpSocketEvent::Silent, kSecondBuild ? "" : "Silent"},
    };
    for (const auto& [event, card] : failures) {
        showCard("<window/>");
        failFetch(event);
        EXPECT_EQ(WIN_mainList().title, card);

        // A deck from a server holds no failure card: asking for one would fetch it from the server that failed.
        postRequest("event=APP_REQUEST&amp;target=btxml://127.0.0.1/deck");
        failFetch(event);
        EXPECT_FALSE(fetchesACard()) << card;
        postRequest("event=APP_RELEASE");
    }
}

}  // namespace
