// The client's list, with the test in the place of its two threads.
#include "gui/net/http_client.h"

#include "gui/net/http_socket.h"
#include "gui/net/http_transfers.h"
#include "gui/net/legacy_variables.h"
#include "gui/net/socket_writer.h"
#include "tests/support/root_test.h"
#include "tests/support/scripted_server.h"

#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>

using testing::ElementsAre;
using testing::Pair;

namespace {

// Outside the fixture because the completion callback is a plain function that can carry no state
// of its own.
std::vector<std::pair<std::string, HttpState>> completions;

void noteCompletion(HttpRequest& request)
{
    completions.emplace_back(request.url, request.state);
}

HttpRequestPtr fetch(const char* url, HttpMode mode = HttpMode::Get)
{
    return HTTP_newRequest(url, 100, noteCompletion, mode);
}

/// The client is one for the process, so what a test leaves on its list fails when the test ends.
class HttpClientTest : public RootTest {
protected:
    // The order matters: aborting may report requests to noteCompletion, so the list is emptied
    // only afterwards and the next test starts with none.
    ~HttpClientTest() override
    {
        HTTP_abortAll(/*onlyCancelled=*/false);
        completions.clear();
    }
};

TEST_F(HttpClientTest, ACancelHitsNeitherALaterRequestNorAnAuthentication)
{
    const auto older = fetch("http://older/"), newest = fetch("http://newest/");
    const auto authentication = fetch("http://auth/", HttpMode::Post);
    EXPECT_TRUE(HTTP_isConnecting());
    // Cancelling marks the GET requests made so far. The POST is passed over, and so is a request
    // made later, which is why the abort below must leave both on the list.
    HTTP_cancelRequests();
    EXPECT_FALSE(HTTP_isConnecting());

    const auto later = fetch("http://later/");
    HTTP_abortAll(/*onlyCancelled=*/true);
    // Only the older request is reported as failed; the newest leaves the list without a call of
    // its completion.
    EXPECT_THAT(completions, ElementsAre(Pair("http://older/", HttpState::Failed)));
    EXPECT_FALSE(HTTP_isQueued(*newest));
    EXPECT_TRUE(HTTP_isQueued(*later) && HTTP_isQueued(*authentication));
}

TEST_F(HttpClientTest, AMessageFindsOnlyAnEndedRequestThatIsStillWanted)
{
    HttpPendingList pending;
    const auto request = fetch("http://host/");
    HTTP_addPending(pending, request);
    // A request that is still running is not handed out, even though its id is on the pending
    // list.
    EXPECT_EQ(HTTP_findPending(pending, request->id), nullptr);
    HTTP_endRequest(*request, HttpState::Finished);
    EXPECT_EQ(HTTP_findPending(pending, request->id), request);
    HTTP_resetPending(pending);
    EXPECT_EQ(HTTP_findPending(pending, request->id), nullptr);
    // The test's own pointer is the last one, so neither the client nor the pending list keeps an
    // ended or dropped request alive.
    EXPECT_EQ(request.use_count(), 1);
}

TEST_F(HttpClientTest, ASilentServerIsGivenUpThirtySecondsAfterItsLastByte)
{
    const auto request = fetch("http://silent/");
    const HttpTransferPtr transfer = HTTP_findRequest(*request);
    request->state = HttpState::ReadingHeaders;
    HTTP_onSocketEvent(*transfer, HttpSocketEvent::Data, "HTTP/1.0 2");
    // The time is passed in, so no waiting is needed: 29 seconds after the last byte nothing
    // happens, and at exactly 30 the request ends. It ends as Finished, not Failed, as its state
    // had already reached the headers.
    HTTP_endSilentRequests(transfer->lastData + 29s);
    EXPECT_TRUE(completions.empty());
    HTTP_endSilentRequests(transfer->lastData + 30s);
    EXPECT_THAT(completions, ElementsAre(Pair("http://silent/", HttpState::Finished)));
}

TEST_F(HttpClientTest, ARefusedConnectionFailsAndLeavesNoSocket)
{
    // The iterator's own descriptor is counted in both totals and so cancels out of the
    // comparison.
    const auto descriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    int port = 0;
    // The port is bound but not yet listening, so a connection to it is refused, and no other
    // process can take it meanwhile.
    const UniqueFd closedPort = bindLoopbackPort(port);
    const auto before = descriptors();
    EXPECT_EQ(HTTP_connect(INADDR_LOOPBACK, port, "127.0.0.1"), -1);
    EXPECT_EQ(descriptors(), before);

    ASSERT_EQ(HTTP_listen(closedPort.get(), 1), 0);
    // Now that the same socket listens, a connection succeeds. The address is 0 here, so the host
    // name has to lead to it.
    EXPECT_TRUE(UniqueFd(HTTP_connect(0, port, "localhost")));
}

TEST_F(HttpClientTest, TheWriterSendsWhenItsBufferIsFullAndSurvivesAClosedPeer)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends), 0);
    UniqueFd own(ends[0]), peer(ends[1]);
    SocketWriter writer;
    writer.socket = own.get();
    std::array<char, 1000> received;
    GUI_socketPrintf(writer, "%400d", 1);
    // Both ends are non-blocking, so reading while the text is still buffered returns -1 instead
    // of hanging the test.
    EXPECT_EQ(read(peer.get(), received.data(), received.size()), -1);
    GUI_socketPrintf(writer, "%100d", 2);
    // The second text does not fit beside the first, which forces a send: 299 bytes arrive, and
    // the rest of what was printed does not.
    EXPECT_EQ(read(peer.get(), received.data(), received.size()), 299);
    peer.reset();
    // Writing to a closed peer raises SIGPIPE, which by default would end the whole process; the
    // send must report false instead.
    EXPECT_FALSE(HTTP_sendBytes(own.get(), "anyone?"));
}

TEST(LegacyVariables, AreWrittenByTheirFlags)
{
    // As an address the first four bytes are joined with dots, and two more bytes make a port:
    // 0x1F90 is 8080. As numbers each pair is taken high byte first, so 10 and 65 give 10 * 256 +
    // 65 = 2625. As a string, 65 is "A" and the 0 after it ends the text.
    const std::uint8_t bytes[] = {10, 65, 0, 3, 0x1F, 0x90};
    const std::span all(bytes);
    const LegacyVariableTable table = {{{LegacyFlag::kAddress, all.first(4)},
                                        {LegacyFlag::kAddress, all},
                                        {LegacyFlag::kHex, all},
                                        {LegacyFlag::kNumbers, all},
                                        {LegacyFlag::kString, all.subspan(1)}}};
    std::vector<std::string> texts;
    for (const std::size_t index : {0, 1, 2, 3, 4, 50, 51})
        texts.push_back(HTTP_formatLegacyVariable(table, index));
    EXPECT_THAT(texts, ElementsAre("10.65.0.3", "10.65.0.3.8080", "0a4100031f90", "2625,3,8080", "A", "uimp", "0"));
}

}  // namespace
