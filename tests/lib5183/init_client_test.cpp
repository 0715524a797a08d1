#include "lib5183/init_client.h"

#include "platform/host/host.h"
#include "tests/support/pipe_reader.h"
#include "tests/support/root_test.h"

#include <csignal>
#include <sys/msg.h>

namespace {

class InitClientTest : public RootTest {
protected:
    void createQueue()
    {
        writeFile("/tmp/initmsgq", "");
        queue = msgget(plat_fileKey("/tmp/initmsgq", 0), IPC_CREAT | 0600);
    }

    /// The type and the text of the next message.
    std::pair<long, std::string> take() const
    {
        struct {
            long type;
            char text[64];
        } message = {};
        const ssize_t size = msgrcv(queue, &message, sizeof message.text, 0, IPC_NOWAIT);
        return {message.type, std::string(message.text, std::max<ssize_t>(size, 0))};
    }

    int queue = -1;
};

TEST_F(InitClientTest, EachCommandHasItsMessageAndUrgentOnesASignal)
{
    createQueue();
    const std::string pid = wordBytes({static_cast<std::uint32_t>(getpid())});
    const std::tuple<int (*)(), long, std::uint32_t, std::string> cases[] = {
        {SendPowerOnKeyEventToInit, 255, 8, ""},
        {[] { return SendNetworkEventToInit("0123456789AB", 1); }, 255, 16, zeroPadded("0123456789", 12) + pid},
        {SendRestartEventToInit, 254, 32, pid},
        {[] { return SendNetworkEventToInit("tiwlan0", 0); }, 254, 128, zeroPadded("tiwlan0", 12) + pid},
        {SendPowerDownKeyEventToInit, 254, 256, ""},
        {SendResetEventToInit, 254, 512, pid},
        {SendUpgradeEventToInit, 254, 1024, pid},
        {[] { return SendBatteryChargingUpdateEventToInit(3); }, 255, 2048, wordBytes({3})},
    };
    std::string signals;
    for (const auto& [send, type, event, data] : cases) {
        EXPECT_EQ(send(), 0) << event;
        const std::string text = wordBytes({event, static_cast<std::uint32_t>(data.size())}) + zeroPadded(data, 32);
        EXPECT_EQ(take(), std::pair(type, text));
        signals += type == 254 ? std::to_string(SIGUSR1) + "\n" : "";
        EXPECT_EQ(readFile(kHostInitSignals), signals) << event;
    }
    EXPECT_EQ(readFile("/proc/vlox_cookie"), "");
}

TEST_F(InitClientTest, AShutdownIsARestartWithThePowerOffCookie)
{
    createQueue();
    EXPECT_EQ(SendShutdownEventToInit(), 0);
    EXPECT_EQ(readFile("/proc/vlox_cookie"), "bl_action 2");
    EXPECT_EQ(take().second[0], 32);
    plat_unlink("/proc/vlox_cookie");
    EXPECT_EQ(SendShutdownEventToInit(), 0);
    EXPECT_EQ(take().second[0], 32);
}

TEST_F(InitClientTest, AQueueMadeAnewIsOpenedAgain)
{
    createQueue();
    EXPECT_EQ(SendPowerOnKeyEventToInit(), 0);
    ASSERT_EQ(msgctl(queue, IPC_RMID, nullptr), 0);
    createQueue();
    EXPECT_EQ(SendPowerOnKeyEventToInit(), 0);
    EXPECT_EQ(take().first, 255);
}

TEST_F(InitClientTest, WhatWasNotSentIsAFailure)
{
    EXPECT_EQ(SendRestartEventToInit(), ENOENT);
    EXPECT_EQ(SendUpgradeEventToInit(), -4);
    EXPECT_EQ(SendNetworkEventToInit(nullptr, 1), 22);

    createQueue();
    EXPECT_EQ(sendInitCmd(254, 1, 33, ""), -1);
    EXPECT_EQ(sendInitCmd(254, 1, -1, ""), -1);
    EXPECT_EQ(sendInitCmd(254, 1, 4, nullptr), -2);
    EXPECT_EQ(take().second, "");

    int result = 0;
    while (result == 0)
        result = sendInitCmd(255, 1, 0, nullptr);
    EXPECT_EQ(SendResetEventToInit(), EAGAIN);
    EXPECT_EQ(readFile(kHostInitSignals), "");
}

}  // namespace
