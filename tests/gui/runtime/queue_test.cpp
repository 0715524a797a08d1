#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "tests/support/root_test.h"

namespace {

class QueueTest : public RootTest {
protected:
    /// The log names where the GUI thread last was, and here it has been nowhere yet.
    QueueTest()
    {
        GUI_progress().lastKind = 0;
        GUI_checkpoint(Checkpoint::Waiting);
        GUI_progress().lastBrowserKind = 0;
    }
    ~QueueTest() override { GUI_closeGuiQueue(); }

    /// Sends an object and keeps only a weak hold on it.
    static std::weak_ptr<int> sendNumber(int number)
    {
        const auto object = std::make_shared<int>(number);
        GUI_sendObject(GUI_MSG_CARD_TEXT, object);
        return object;
    }
};

TEST_F(QueueTest, AHandleYieldsItsObjectOnceAndOnlyForItsKind)
{
    GUI_openGuiQueue();
    sendNumber(7);
    int kind = 0;
    std::uint32_t handle = 0;
    ASSERT_TRUE(GUI_readQueue(GUI_queue(), kind, handle));
    EXPECT_FALSE(GUI_takeHandle(GUI_MSG_PARAMETER_LIST, handle));
    EXPECT_FALSE(GUI_takeHandle(kind, handle + 1));
    EXPECT_THAT(GUI_takeObject<int>(kind, handle), testing::Pointee(7));
    EXPECT_FALSE(GUI_takeHandle(kind, handle));
}

TEST_F(QueueTest, AMessageThatIsLostFreesItsObject)
{
    EXPECT_TRUE(sendNumber(1).expired()) << "the queue is not open yet";

    GUI_openGuiQueue();
    const auto waiting = sendNumber(2);
    while (GUI_sendMessage(GUI_MSG_REDRAW)) {
    }
    EXPECT_TRUE(sendNumber(3).expired()) << "the queue is full";
    EXPECT_THAT(logText(), testing::HasSubstr("SendQ failed:-2(0 0 0)"));

    EXPECT_FALSE(waiting.expired());
    GUI_closeGuiQueue();
    EXPECT_TRUE(waiting.expired());
}

TEST_F(QueueTest, AFrameWithoutADataWordIsNoMessage)
{
    GUI_openGuiQueue();
    const std::int32_t word = GUI_MSG_KEY_DOWN;
    fifoNameSend(GUI_QUEUE_PATH, GUI_MSG_KEY_DOWN, 1, &word, 0);
    int kind = 0;
    std::uint32_t data = 0;
    EXPECT_FALSE(GUI_readQueue(GUI_queue(), kind, data));
}

}  // namespace
