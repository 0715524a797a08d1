#include "lib5183/shared_block.h"
#include "tests/support/root_test.h"

#include <csignal>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

class SharedBlockTest : public RootTest {
protected:
    void SetUp() override { ASSERT_EQ(initGUtilVarStruct(), 1); }

    static std::string contents()
    {
        void* address = nullptr;
        int lock = 0;
        if (getGUtilVarPoint(&address, &lock) != 0)
            return "missing";
        std::string bytes(static_cast<const char*>(address), GUTILVAR_SIZE);
        releaseGUtilVarPoint(address, &lock);
        return bytes;
    }

    static pid_t startHolder()
    {
        const pid_t holder = forkChild([] {
            void* address = nullptr;
            int lock = 0;
            getGUtilVarPoint(&address, &lock);
            static_cast<char*>(address)[0] = 'h';
            writeFile("/tmp/held", {});
            return pause();
        });
        EXPECT_TRUE(waitFor([] { return fileExists("/tmp/held"); }));
        return holder;
    }
};

TEST_F(SharedBlockTest, IsCreatedOnceAndGoneAfterRemoval)
{
    EXPECT_EQ(contents(), std::string(10, '\0') + "\xffKORVATH.zup" + std::string(62, '\0'));
    setGUtilVarIntVal(FIELD_BYTE, 40, 'x');
    EXPECT_EQ(initGUtilVarStruct(), 0);
    EXPECT_EQ(contents()[40], 'x');

    EXPECT_EQ(rmGUtilVarStruct(), 1);
    EXPECT_EQ(contents(), "missing");
    EXPECT_EQ(rmGUtilVarStruct(), 1);
    EXPECT_EQ(setGNetutilVarIntVal(FIELD_INT, 0, 1), -1);
}

TEST_F(SharedBlockTest, FieldsHaveTheirWidthAtAnyOffset)
{
    setGUtilVarVal(FIELD_STRING, 30, "..............");
    setGUtilVarIntVal(FIELD_BYTE, 31, 0x4241);
    setGUtilVarIntVal(FIELD_SHORT, 33, 0x454443);
    setGUtilVarIntVal(FIELD_INT, 37, 0x49484746);
    setGUtilVarVal(FIELD_STRING, 42, "");
    EXPECT_EQ(contents().substr(30, 14), ".A.CD..FGHI.\0."s);

    char text[16] = "###############";
    EXPECT_EQ(getGUtilVarVal(FIELD_STRING, 37, text), 0);
    EXPECT_STREQ(text, "FGHI.");
}

TEST_F(SharedBlockTest, NothingPassesTheEndOfTheBlock)
{
    ASSERT_EQ(setGUtilVarVal(FIELD_INT, 80, "full"), 0);
    const std::string before = contents();
    for (const auto& [type, offset] :
         {std::pair{FIELD_BYTE, 84}, {FIELD_BYTE, -1}, {FIELD_SHORT, 83}, {FIELD_INT, 81}, {FIELD_STRING, 80}}) {
        char out[8] = "unset";
        EXPECT_EQ(setGUtilVarVal(type, offset, "four"), -1);
        EXPECT_EQ(getGUtilVarVal(type, offset, out), -1);
        EXPECT_STREQ(out, "unset");
    }
    EXPECT_EQ(contents(), before);
}

TEST_F(SharedBlockTest, AWaiterOutlastsSignalsAndAHolderThatIsKilled)
{
    static std::atomic<int> signals = 0;
    struct sigaction action = {};
    action.sa_handler = [](int) { ++signals; };
    sigaction(SIGUSR1, &action, nullptr);

    const pid_t holder = startHolder();
    std::atomic<bool> killed = false;
    const std::jthread killer([&, waiter = pthread_self()] {
        int sent = 0;
        EXPECT_TRUE(waitFor([&] { return pthread_kill(waiter, SIGUSR1) == 0 && ++sent > 8; }));
        killed = true;
        kill(holder, SIGKILL);
    });
    EXPECT_EQ(contents()[0], 'h');
    EXPECT_TRUE(killed);
    EXPECT_GT(signals, 0);
    EXPECT_EQ(reapChild(holder), -SIGKILL);
}

TEST_F(SharedBlockTest, AHolderThatNeverLetsGoDelaysTheBlocksRemovalOnlyBriefly)
{
    const pid_t holder = startHolder();
    auto removal = std::async(std::launch::async, [] { return rmGUtilVarStruct(); });
    const bool removed = removal.wait_for(30s) == std::future_status::ready;
    if (!removed)
        kill(holder, SIGKILL);  // lets the removal go on, so that the test can end
    ASSERT_TRUE(removed) << "the removal waits for the holder without a bound";
    EXPECT_EQ(removal.get(), 1);
    EXPECT_EQ(initGUtilVarStruct(), 1) << "a new block takes the place of the held one";
    EXPECT_EQ(contents()[0], '\0');
    kill(holder, SIGKILL);
    EXPECT_EQ(reapChild(holder), -SIGKILL);
}

}  // namespace
