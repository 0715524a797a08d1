#include "lib5183/gui_messages.h"

#include "lib5183/audio.h"
#include "lib5183/gui_block.h"
#include "lib5183/push_relay.h"
#include "tests/support/gui_block_test.h"
#include "tests/support/locked_pipe.h"
#include "tests/support/pipe_reader.h"

#include <filesystem>
#include <future>

namespace {

class GuiMessagesTest : public GuiBlockTest {
protected:
    PipeReader queue{"/var/tmp/XMLMSG"};
};

std::string promptFrame(std::uint32_t kindIconSeconds, std::uint32_t mask, const std::string& text)
{
    return frameBytes(63, wordBytes({kindIconSeconds, 0x70002, mask}) + zeroPadded(text, 100));
}

TEST_F(GuiMessagesTest, TextsAreSentInWholeWords)
{
    EXPECT_EQ(doIdle(), 0);
    EXPECT_EQ(queue.take(), frameBytes(52, zeroPadded("card=idle", 12)));
    SendMsgToGuiNamedQ("/var/tmp/XMLMSG", 0x1003B, "four");
    EXPECT_EQ(queue.take(), frameBytes(59, "four"));
    EXPECT_EQ(SendMsgToGuiNamedQ("/var/tmp/nobody", 59, "text"), -1);
}

TEST_F(GuiMessagesTest, PromptsCarryClampedSecondsAndTheirMask)
{
    SendStatusPromptMsgToGui(5, 0x70002, 0, 300, 9, "Hello");
    EXPECT_EQ(queue.take(), promptFrame(0x00FF0905, 0xFFFF0000, "Hello"));
    SendStatusPromptMsgToGui(5, 0x70002, 1, -7, 0, std::string(120, 'x').c_str());
    EXPECT_EQ(queue.take(), promptFrame(0x00FF0005, 0xFFFFFFFF, std::string(96, 'x')));

    addPhrase(40, "Ready");
    SendStatusPromptIdToGui(5, 0x70002, 1, 0, 0, 40);
    EXPECT_EQ(queue.take(), promptFrame(0x00030005, 0xFFFFFFFF, "Ready"));
    SendStatusPromptIdToGui(5, 0x70002, 1, -1, 0, 40);
    EXPECT_EQ(queue.take(), promptFrame(0x00000005, 0xFFFFFFFF, "Ready"));
    SendStatusPromptIdToGui(5, 0x70002, 1, 0, 0, 41);
    SendStatusPromptIdToGui2(5, 0x70002, 1, 0, 0, 41);
    EXPECT_EQ(queue.take(), "");
}

TEST_F(GuiMessagesTest, AFormattedPromptTrustsOnlyTheBuiltInText)
{
    addPhrase(361, "%d Records", "%d fiches");
    addPhrase(322, "%s %s", "%s appels");
    SendStatusPromptIdToGui2(5, 0x70002, 1, -1, 0, 361, 12);
    EXPECT_EQ(queue.take(), promptFrame(0x00FF0005, 0xFFFFFFFF, "12 fiches"));
    SendStatusPromptIdToGui2(5, 0x70002, 1, 0, 0, 322, 2, 's');
    EXPECT_EQ(queue.take(), promptFrame(0x00030005, 0xFFFFFFFF, "%s appels"));
}

TEST_F(GuiMessagesTest, DynamicMarkupIsCutToItsField)
{
    const std::string markup(9000, 'm');
    postDynamicCard(markup.c_str(), 53);
    postDynamicCard(markup.c_str(), 54);
    EXPECT_EQ(guiText(507).size(), 8191U);
    EXPECT_EQ(guiText(8699).size(), 4095U);
    EXPECT_EQ(queue.take(), frameBytes(53) + frameBytes(54));
}

TEST_F(GuiMessagesTest, NothingIsAnnouncedThatCouldNotBeStored)
{
    EXPECT_EQ(GUI_setSigStrength(3), 0);
    EXPECT_EQ(guiText(6), "\3");
    EXPECT_EQ(queue.take(), frameBytes(65));

    removeGuiBlock();
    EXPECT_EQ(GUI_setSigStrength(2), -1);
    EXPECT_EQ(postDynamicCard("<card/>", 53), -1);
    EXPECT_EQ(queue.take(), "");
    EXPECT_EQ(GUI_getSigStrength(), 0);
    EXPECT_EQ(GUI_getLanguage(), 0);
    EXPECT_EQ(GUI_getMuteStatus(), -1);
}

TEST_F(GuiMessagesTest, StateBytesLieWhereOtherProcessesExpectThem)
{
    GUI_setLanguage(4);
    GUI_setMuteStatus(1);
    GUI_setKeypadLock(7);
    GUI_setDefaultAudioPath(2);
    EXPECT_EQ(guiText(1), "\4\1\7\2");
    EXPECT_EQ(GUI_getKeypadLockStatus(), 7);
    EXPECT_EQ(GUI_getDefaultAudioPath(), 2);
}

/// The name of the object file that follows the one that a frame names: the numbers go on from the last file that
/// this process wrote, whichever test wrote it.
std::string nextObjectFile(const std::string& frame, int step = 1)
{
    const std::string written = frame.substr(8, frame.find('\0', 8) - 8);  // the path, without its padding
    char next[32] = {};
    std::snprintf(next, sizeof next, "/var/tmp/xmlfile.%04d", (std::stoi(written.substr(17)) + step) % 10000);
    return next;
}

TEST_F(GuiMessagesTest, ObjectFilesAreNumberedOnlyWhenWritten)
{
    ASSERT_EQ(GUI_doExtPostCard("<probe/>"), 0);
    const std::string probe = queue.take();
    const std::string next = nextObjectFile(probe);
    std::filesystem::create_directory(plat_path(next.c_str()).text);
    EXPECT_EQ(GUI_doExtPostCard("<first/>"), -1);
    std::filesystem::remove(plat_path(next.c_str()).text);

    const UmaskScope mask(0);
    EXPECT_EQ(GUI_doExtPostCard("<first/>"), 0);
    EXPECT_EQ(queue.take(), frameBytes(66, zeroPadded(next, 24)));
    EXPECT_EQ(fileMode(next), 0644);
    GUI_doExtPostCard("<second/>");
    EXPECT_EQ(readFile(nextObjectFile(probe, 2)), "<second/>");
}

TEST_F(GuiMessagesTest, AnObjectFileIsWrittenInPlaceOfALinkAtItsName)
{
    ASSERT_EQ(GUI_doExtPostCard("<first/>"), 0);
    const std::string next = nextObjectFile(queue.take());
    writeFile("/etc/kept", "secret");
    linkPath(next, "/etc/kept");
    ASSERT_EQ(GUI_doExtPostCard("<second/>"), 0);
    EXPECT_EQ(queue.take(), frameBytes(66, zeroPadded(next, 24)));
    EXPECT_EQ(readFile(next), "<second/>");
    EXPECT_EQ(readFile("/etc/kept"), "secret");
}

TEST_F(GuiMessagesTest, AdjustingScalesTheVolumeOfThePathInUse)
{
    EXPECT_EQ(GUI_AdjustVolume(50), -1);
    init_shstruct(GAUDIOVAR_KEY, GAUDIOVAR_SIZE, GAUDIOVAR_KEY, 1, 0);
    for (const auto& [path, kind] : {std::pair{0, 11}, {1, 12}, {2, 14}, {6, 16}}) {
        AUD_setAudioPath(path);
        AUD_setVolume(kind, 5);
        GUI_AdjustVolume(50);
        EXPECT_EQ(AUD_getVolume(kind), 2) << path;
    }
}

class PushRelayTest : public GuiBlockTest {
protected:
    /// Relays a body while playing gui, which answers as told.
    int relay(const char* body, int result, const char* reply)
    {
        auto relayed = std::async(std::launch::async, [&] {
            return GUI_Handle_HTTP_Post(body, std::string(40, 'u').c_str(), "secret", answer.data());
        });
        EXPECT_TRUE(waitFor([&] { return !(request = requests.take()).empty(); }));
        credentials = {guiText(234796), guiText(234828)};
        SendMsgToGuiNamedQ("/var/tmp/RESPMSG", result, reply);
        return relayed.get();
    }

    PipeReader requests{"/var/tmp/POSTMSG"};
    std::string request;
    std::pair<std::string, std::string> credentials;  ///< in the block while gui had the request
    std::string answer = std::string(116214, '\0');
};

TEST_F(PushRelayTest, AnObjectGoesInWithItsCredentialsAndTheAnswerComesBack)
{
    EXPECT_EQ(relay("xml=<a/>", 5, "refused"), 5);
    EXPECT_EQ(request, frameBytes(0, "<a/>"));
    EXPECT_STREQ(answer.c_str(), "refused");
    EXPECT_EQ(credentials, std::pair(std::string(31, 'u'), std::string("secret")));
    EXPECT_EQ(guiText(234796), "") << "the credentials end with their request";
    EXPECT_EQ(guiText(234828), "");
    EXPECT_FALSE(fileExists("/var/tmp/RESPMSG"));
}

TEST_F(PushRelayTest, AScreenshotIsReadBackAndDeleted)
{
    writeFile("/var/tmp/screen.bmp", std::string(120000, 'p'));
    EXPECT_EQ(relay("Screenshot", 0, "/var/tmp/screen.bmp"), 0);
    EXPECT_EQ(request, frameBytes(1, zeroPadded("Screenshot", 12)));
    EXPECT_TRUE(answer == std::string(116214, 'p'));
    EXPECT_EQ(relay("Screenshot", 0, "/var/tmp/screen.bmp"), 7) << "the file is gone";
    EXPECT_EQ(relay("Screenshot", 5, "refused"), 5);
    EXPECT_STREQ(answer.c_str(), "refused") << "a refusal is told in words, whatever was asked";
}

TEST_F(PushRelayTest, AnAnswerNamingAnotherFileNeitherReadsNorDeletesIt)
{
    for (const char* path : {"/var/tmp/other.bmp", "/var/tmp/screen.bmp/../other.bmp", "var/tmp/screen.bmp"}) {
        writeFile("/var/tmp/other.bmp", "private");
        EXPECT_EQ(relay("Screenshot", 0, path), 7) << path;
        EXPECT_EQ(answer.find("private"), std::string::npos) << path;
        EXPECT_TRUE(fileExists("/var/tmp/other.bmp")) << path;
    }
}

TEST_F(PushRelayTest, StrangeBodiesAndSilenceHaveTheirOwnCodes)
{
    for (const char* body : {"Screenshot ", "screenshot", "XML", ""})
        EXPECT_EQ(GUI_Handle_HTTP_Post(body, "", "", answer.data()), 6) << body;
    setenv("PHONE_PATIENCE_PERCENT", "1", 1);
    EXPECT_EQ(GUI_Handle_HTTP_Post("XML=<a/>", nullptr, nullptr, answer.data()), 7);
    EXPECT_EQ(GUI_Handle_HTTP_Post("XML=<a/>", "user", "secret", answer.data()), 7);
    EXPECT_EQ(guiText(234796), "") << "the credentials of a request given up are withdrawn";
    EXPECT_EQ(guiText(234828), "");
    EXPECT_FALSE(fileExists("/var/tmp/RESPMSG"));
}

TEST_F(PushRelayTest, ALockKeptOnTheRequestPipeHoldsThePusherNoLongerThanItsLimit)
{
    setenv("PHONE_PATIENCE_PERCENT", "10", 1);  // one second for the lock and the answer together
    LockedPipe locked("/var/tmp/POSTMSG");
    ASSERT_TRUE(locked.isHeld());
    auto relayed = std::async(std::launch::async,
                              [&] { return GUI_Handle_HTTP_Post("XML=<a/>", "user", "secret", answer.data()); });
    const bool gaveUp = relayed.wait_for(5s) == std::future_status::ready;
    locked.release();  // so that a relay that waits for ever ends with the test
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(relayed.get(), 7);
    EXPECT_EQ(requests.take(), "") << "nothing was sent past the lock";
    EXPECT_EQ(guiText(234828), "");
}

TEST_F(GuiMessagesTest, APushThatNoThreadReadsIsGivenUpAtOnce)
{
    std::string answer(116214, '\0');
    {
        const PipeReader gone{"/var/tmp/POSTMSG"};  // the pipe stays, with nobody reading it
    }
    for (const bool pipeExists : {true, false}) {
        auto relayed = std::async(std::launch::async,
                                  [&] { return GUI_Handle_HTTP_Post("XML=<a/>", "user", "secret", answer.data()); });
        ASSERT_EQ(relayed.wait_for(5s), std::future_status::ready) << "long before the 10 seconds for an answer";
        EXPECT_EQ(relayed.get(), 7);
        EXPECT_EQ(guiText(234828), "") << pipeExists;
        EXPECT_FALSE(fileExists("/var/tmp/RESPMSG"));
        plat_unlink("/var/tmp/POSTMSG");
    }
}

}  // namespace
