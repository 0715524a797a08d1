/*
 * Checks the client's messages on System V queues, and its small text helpers. The test opens a
 * queue through the same file key as the client, so it can read what was sent.
 */
#include "gui/apps/glue/netd_client.h"

#include "tests/support/pipe_reader.h"
#include "tests/support/root_test.h"

#include <sys/msg.h>

namespace {

using NetdClientTest = RootTest;

TEST_F(NetdClientTest, CommandsReachTheInternetDaemon)
{
    const int queue = msgget(plat_fileKey("/tmp", 'e'), IPC_CREAT | 0600);
    const auto pid = static_cast<std::uint32_t>(getpid());
    NETD_clearDhcpInfo();
    EXPECT_EQ(acquierIp(), 0);
    for (const std::string& body : {wordBytes({11, pid}), wordBytes({14, 0})}) {
        std::string message(sizeof(long) + 600, '\0');
        // Only messages whose type is this process's id are taken, and IPC_NOWAIT makes a missing
        // one fail instead of hanging. The 508 bytes leave out the leading long.
        ASSERT_EQ(msgrcv(queue, message.data(), 600, pid, IPC_NOWAIT), 508);
        EXPECT_EQ(message.substr(sizeof(long), 508), zeroPadded(body, 508));
    }
}

TEST_F(NetdClientTest, AMissingQueueGivesTheErrno)
{
    int id = -1;
    EXPECT_EQ(createIPCID("test", NetdQueue::PingResponse, &id), 0);
    EXPECT_EQ(id, msgget(plat_fileKey("/tmp", 'l'), 0));
    EXPECT_EQ(destroyIPCID("test", NetdQueue::PingResponse), 0);
    EXPECT_EQ(destroyIPCID("test", NetdQueue::PingResponse), ENOENT);
    EXPECT_EQ(acquierIp(), ENOENT);
    EXPECT_EQ(cleardhcpinfo(), ENOENT);
    EXPECT_THAT(logText(), testing::HasSubstr("cleardhcpinfo:():msgget(INETD_MESSAGE_QUE_key="));
}

TEST(NetdText, NumbersAndAssignmentsFitTheirRoom)
{
    // Five bytes hold four digits and the terminator, so 10000 in base 10 gives empty text, as
    // does the impossible base 1.
    const std::tuple<unsigned, int, const char*> cases[] = {
        {0, 10, "0"}, {0xBEEF, 16, "beef"}, {35, 36, "z"}, {10000, 10, ""}, {5, 1, ""}};
    for (const auto& [number, base, expected] : cases) {
        char out[5];
        NETD_numberToText(number, out, base);
        EXPECT_STREQ(out, expected);
    }
    // The whole assignment is cut to 255 characters.
    EXPECT_EQ(NETD_makeAssignment("a", std::string(300, 'v')), "a=" + std::string(253, 'v'));
}

}  // namespace
