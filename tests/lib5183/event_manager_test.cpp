#include "lib5183/event_manager.h"

#include "lib5183/syslog_level.h"
#include "platform/unix_address.h"
#include "tests/support/pipe_reader.h"
#include "tests/support/root_test.h"

#include <atomic>
#include <future>
#include <sys/sem.h>
#include <sys/shm.h>
#include <syslog.h>

namespace {

/// The sum of the first words of the events delivered.
std::atomic<int> delivered;

int addUp(EvqMsg* event)
{
    delivered += event->payload[0];
    return 0;
}

class EventManagerTest : public RootTest {
protected:
    EventManagerTest() { delivered = 0; }
    void TearDown() override { unsubscribeFromEventManager(0x1FF); }

    void listen()
    {
        listener.reset(socket(AF_UNIX, SOCK_STREAM, 0));
        ASSERT_EQ(plat_bind(listener.get(), "/var/tmp/evmgrsoc"), 0);
        ASSERT_EQ(::listen(listener.get(), 4), 0);
    }

    void acceptClient() { client.reset(accept(listener.get(), nullptr, nullptr)); }

    void sendBytes(const std::string& bytes) const { send(client.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Waits for what the client sends; empty when it closes the connection.
    std::string receive() const
    {
        char bytes[64];
        return {bytes, static_cast<std::size_t>(std::max<ssize_t>(read(client.get(), bytes, sizeof bytes), 0))};
    }

    UniqueFd listener, client;
};

TEST_F(EventManagerTest, SubscribingNeedsAClassAndAManager)
{
    EXPECT_EQ(subscribeToEventManager(0x200, addUp), -3);
    EXPECT_EQ(subscribeToEventManager(125, addUp), -1);
    EXPECT_EQ(subscribeToEventManagerWithAck(125, addUp), -1);
    EXPECT_EQ(unsubscribeFromEventManager(125), -3);
}

TEST_F(EventManagerTest, TheFirstCallbackGetsEverySubscribedClass)
{
    listen();
    ASSERT_EQ(subscribeToEventManager(1, addUp), 0);
    ASSERT_EQ(subscribeToEventManager(8 | 16, nullptr), 0);
    EXPECT_EQ(unsubscribeFromEventManager(2), -3);
    EXPECT_EQ(unsubscribeFromEventManager(16), 0);
    acceptClient();

    for (const char byte : frameBytes(16, wordBytes({1000})) + frameBytes(1, wordBytes({1})) + frameBytes(2) +
                               frameBytes(8, wordBytes({20, 0})))
        sendBytes({byte});
    EXPECT_TRUE(waitFor([] { return delivered == 21; })) << delivered;

    testing::internal::CaptureStdout();
    EXPECT_EQ(unsubscribeFromEventManager(1 | 8), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the end of the receiver is no read error";
    EXPECT_EQ(receive(), "");
}

TEST_F(EventManagerTest, ABrokenStreamEndsTheSubscriptionAndANewOneConnectsAgain)
{
    listen();
    for (const std::string& damage : {wordBytes({1, ~0U}), wordBytes({1, 0x7FFFFFFF}), wordBytes({1, 2, 1000})}) {
        ASSERT_EQ(subscribeToEventManager(1, addUp), 0);
        acceptClient();
        sendBytes(frameBytes(1, wordBytes({1})) + damage);
        shutdown(client.get(), SHUT_WR);
        EXPECT_EQ(receive(), "");
        EXPECT_EQ(unsubscribeFromEventManager(1), -3);
    }
    EXPECT_EQ(delivered, 3);
}

TEST_F(EventManagerTest, ACallbackMayUnsubscribe)
{
    listen();
    subscribeToEventManager(1, [](EvqMsg*) { return delivered += 1 + unsubscribeFromEventManager(1); });
    acceptClient();
    sendBytes(frameBytes(1) + frameBytes(1));
    EXPECT_EQ(receive(), "");
    EXPECT_TRUE(waitFor([] { return delivered == 1; }));
}

TEST_F(EventManagerTest, RegistrationIsRepeatedUntilItIsAcknowledged)
{
    listen();
    auto subscribed = std::async(std::launch::async, [] { return subscribeToEventManagerWithAck(64, addUp); });
    acceptClient();
    EXPECT_EQ(receive(), "EVMGR_REG");
    sendBytes(frameBytes(64, zeroPadded("something else", 16)));
    EXPECT_EQ(receive(), "EVMGR_REG");
    sendBytes(frameBytes(64, zeroPadded("EVMGR_REG_ACK", 16)) + frameBytes(64, wordBytes({7})));
    EXPECT_EQ(subscribed.get(), 0);
    EXPECT_TRUE(waitFor([] { return delivered == 7; }));
}

TEST_F(EventManagerTest, APostedEventEndsInItsFlag)
{
    const std::int32_t level = 4;
    EXPECT_EQ(sendEventToEvMgr(2, 1, &level, 0), -1);
    const PipeReader queue("/var/tmp/evmgrque");
    EXPECT_EQ(sendEventToEvMgr(0x200, 1, &level, 0), -3);
    EXPECT_EQ(sendEventToEvMgr(2, 1, &level, 5), 0);
    EXPECT_EQ(sendEventToEvMgr(256, 0, nullptr, -5), 0);
    EXPECT_EQ(queue.take(), frameBytes(2, wordBytes({4, 1})) + frameBytes(256, wordBytes({0})));
}

TEST_F(EventManagerTest, TheSyslogMaskFollowsTheModulesLevel)
{
    const int memory = shmget(plat_fileKey("/tmp", 'y'), 8812, IPC_CREAT | 0600);
    semctl(semget(plat_fileKey("/tmp", 'x'), 14, IPC_CREAT | 0600), 6, SETVAL, 1);
    char& level = static_cast<char*>(shmat(memory, nullptr, 0))[4712 + 18 + 2 * 16];
    level = 3;
    listen();
    EXPECT_EQ(syslog_init(17), -1);
    ASSERT_EQ(syslog_init(16), 0);
    EXPECT_EQ(setlogmask(0), 0x0F);

    level = 31;
    std::int32_t otherChange[] = {64, 1, 8};
    handleSyslogChangeEvent(reinterpret_cast<EvqMsg*>(otherChange));
    EXPECT_EQ(setlogmask(0), 0x0F);
    acceptClient();
    sendBytes(frameBytes(64, wordBytes({7})));
    EXPECT_TRUE(waitFor([] { return setlogmask(0) == -1; }));
}

}  // namespace
