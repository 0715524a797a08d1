#include "lib5183/audio.h"

#include "base/build_variant.h"
#include "lib5183/audio_legacy.h"
#include "lib5183/audio_media.h"
#include "lib5183/audio_protocol.h"
#include "lib5183/shared_block.h"
#include "tests/support/raw_config_test.h"

#include <csignal>
#include <future>
#include <numeric>
#include <set>
#include <sys/msg.h>
#include <sys/stat.h>
#include <sys/wait.h>

using testing::HasSubstr;

namespace {

constexpr int kBlockSize = kSecondBuild ? 2032 : 2056;

std::string request(std::uint32_t code, std::uint32_t a = 0, std::uint32_t b = 0, std::uint32_t c = 0)
{
    return frameBytes(code, zeroPadded(wordBytes({a, b, c}), 80));
}

/// A frame with a word for each byte.
std::string wide(std::uint32_t code, const std::string& bytes)
{
    return frameBytes(code, zeroPadded(bytes, 4 * bytes.size()));
}

class AudioTest : public RawConfigTest {
protected:
    AudioTest() { init_shstruct(3, kBlockSize, 3, 1, 0); }

    static int blockWord(int offset)
    {
        int word = -1;
        getStructVal(3, kBlockSize, 3, 1, 0, FIELD_INT, offset, &word);
        return word;
    }

    struct Question {
        std::uint32_t code, count, a, b, c, length;
        int queue;
    };

    Question awaitQuestion()
    {
        std::string frame;
        EXPECT_TRUE(waitFor([&] { return !(frame = pipe.take()).empty(); }));
        return recordOf<Question>(frame);
    }

    static int answer(int queue, const std::string& bytes)
    {
        const std::string message = std::string(bytesOf(9L)) + bytes;
        return msgsnd(queue, message.data(), bytes.size(), 0);
    }

    /// Runs a request against an audio process that answers with `bytes`.
    int ask(const std::function<int()>& call, const std::string& bytes)
    {
        setenv("PHONE_PATIENCE_PERCENT", "3000", 1);
        std::future<int> result = std::async(std::launch::async, call);
        asked = awaitQuestion();
        EXPECT_EQ(answer(asked.queue, bytes), 0);
        return result.get();
    }

    PipeReader pipe{"/var/tmp/audevque"};
    Question asked = {};
};

TEST_F(AudioTest, PlainRequestsCarryTheirCodesAndArguments)
{
    const std::pair<int (*)(), int> none[] = {{AUD_Ring_PlayTemp, 19},
                                              {AUD_Ring_PlaySaved, 20},
                                              {AUD_Ring_Select, 90},
                                              {AUD_Play_CallWaiting_Tone, 96},
                                              {AUD_KeyPadTone_Stop, 24},
                                              {AUD_LowBattery_Stop, 26},
                                              {AUD_MsgToneStop, 86},
                                              {AUD_CallBackAlertStop, 88},
                                              {AUD_StopRing, 44},
                                              {AUD_MT_doorextSignon, 27},
                                              {AUD_MT_Start, 28},
                                              {AUD_MT_Stop, 29},
                                              {AUD_MT_CheckHeadset, 94},
                                              {AUD_MT_GetLastError, 32},
                                              {AUD_MT_GetNumMediaCapabilities, 39},
                                              {AUD_MT_StopTone, 48},
                                              {AUD_MT_StartCustomTone, 47},
                                              {AUD_MT_UpdateToneTable, 49},
                                              {AUD_MT_DtmfOff, 51},
                                              {AUD_MT_SetVolume, 53},
                                              {AUD_MT_SetVolumeDefault, 54},
                                              {AUD_MT_GetVolumeDefault, 67},
                                              {AUD_MT_TraceDsp, 60},
                                              {AUD_MT_GetVideoCapabilities, 65},
                                              {AUD_MT_GetAudioCapabilities, 66},
                                              {AUD_MT_DeepSleep, 76},
                                              {AUD_MT_ReStart, 77},
                                              {AUD_MT_Sleep, 78},
                                              {AUD_MT_Wakeup, 79},
                                              {AUD_MT_GetBatteryLevel, 80},
                                              {AUD_MT_PrintBatteryLevel, 99},
                                              {AUD_MT_StartDsp, 81},
                                              {AUD_MT_StopDsp, 82},
                                              {AUD_MT_Init, 95}};
    const std::pair<int (*)(int), int> one[] = {{AUD_MT_Mute, 22},
                                                {AUD_MT_SleepTimer, 93},
                                                {AUD_MT_SetLocalIPAddr, 31},
                                                {AUD_MT_GetNumberOfEgressChannels, 33},
                                                {AUD_MT_GetNumberOfIngressChannels, 36},
                                                {AUD_MT_UseLowBandwidthCodecOnly, 41},
                                                {AUD_MT_SetRingPath, 69},
                                                {AUD_MT_SetState, 83},
                                                {AUD_MT_DtmfConfiguration, 74},
                                                {AUD_MT_GetVolumeSteps, 52},
                                                {AUD_MT_SetSideTone, 56}};
    const std::pair<int (*)(int, int), int> two[] = {{AUD_MT_SetLocalIPPorts, 75},
                                                     {AUD_MT_CloseHootNHollerEgressChannel, 62},
                                                     {AUD_MT_CloseHootNHollerIngressChannel, 64},
                                                     {AUD_MT_GetMediaCapabilities, 40},
                                                     {AUD_MT_SetCallback, 45},
                                                     {AUD_MT_StartTone, 46},
                                                     {AUD_MT_DtmfOn, 50}};
    const std::pair<int (*)(int, int, int), int> three[] = {
        {AUD_MT_PlayPcm, 98},   {AUD_MT_CloseEgressChannel, 35}, {AUD_MT_CloseIngressChannel, 38},
        {AUD_MT_DtmfBurst, 68}, {AUD_MT_ChannelMixOn, 58},       {AUD_MT_ChannelMixOff, 59}};
    const auto check = [&](const auto& cases, auto... arguments) {
        for (const auto& [call, code] : cases) {
            EXPECT_EQ(call(arguments...), 0);
            EXPECT_EQ(pipe.take(), request(code, arguments...)) << code;
        }
    };
    check(none);
    check(one, 5);
    check(two, 5, 6);
    check(three, 5, 6, 7);
}

TEST_F(AudioTest, RequestsAreFoundByTheirExactName)
{
    EXPECT_EQ(AUD_handleEvent("AUD_Diagnostics", 1, 2, 3), 0);
    EXPECT_EQ(AUD_handleEvent("AUD_DIAGNOSTICS", 1, 2, 3), 0);
    EXPECT_EQ(AUD_handleEvent("", 1, 2, 3), 0);
    EXPECT_EQ(pipe.take(), request(71, 1, 2, 3));
    std::set<int> codes;
    for (const AudEventEntry* entry = audEventTable; entry->code != 0; ++entry)
        codes.insert(entry->code);
    EXPECT_EQ(codes.size(), 96U);
}

TEST_F(AudioTest, WithoutTheAudioProcessRequestsGoToTheTestPipe)
{
    plat_unlink("/var/tmp/audevque");
    EXPECT_EQ(AUD_handleEventWithRsp("AUD_Start", 0, 0, 0, 0, nullptr), 255);
    EXPECT_EQ(AUD_MT_RTPGetPortNumber(), 0);
    EXPECT_THAT(logText(), HasSubstr("sendAudioEventTestQueue failed![28]"));
    const PipeReader testPipe("/var/tmp/audtestque");
    AUD_MT_Stop();
    EXPECT_EQ(testPipe.take(), request(29));
}

TEST_F(AudioTest, PathsAndVolumesAreStoredAndRequested)
{
    for (const auto& [path, code] : {std::pair{0, 2}, {1, 3}, {2, 1}, {6, 4}, {5, 0}}) {
        AUD_setAudioPath(path);
        EXPECT_EQ(blockWord(4), path);
        EXPECT_EQ(AUD_getAudioPath(), path);
        EXPECT_EQ(pipe.take(), code ? request(code) : "");
    }
    for (const auto& [kind, offset, code] :
         {std::tuple{11, 12, 7}, {12, 20, 8}, {13, 16, 5}, {14, 8, 6}, {15, 28, 9}, {16, 24, 10}}) {
        EXPECT_EQ(AUD_setVolume(kind, kind - 10), 0);
        EXPECT_EQ(blockWord(offset), kind - 10);
        EXPECT_EQ(AUD_getVolume(kind), kind - 10);
        EXPECT_EQ(pipe.take(), request(code, kind - 10));
    }
    EXPECT_EQ(AUD_setVolume(17, 3), 17);
    EXPECT_EQ(AUD_getVolume(17), -1);
    EXPECT_EQ(AUD_getValue(11), -1);
    EXPECT_EQ(pipe.take(), "");
    rm_shstruct(3, kBlockSize, 3, 1, 0);
    EXPECT_EQ(AUD_getAudioPath(), -1);
}

TEST_F(AudioTest, InitialVolumesComeFromTheConfiguration)
{
    poke(3624, std::string("\1\0\2\0\x63\0\x08\0\x09", 9));
    poke(3624 + 248, "\6");
    AUD_setInitValues();
    for (const auto& [offset, volume] : {std::pair{8, 1}, {12, 2}, {16, 6}, {20, 3}, {24, 8}, {28, 9}})
        EXPECT_EQ(blockWord(offset), volume) << offset;
    EXPECT_EQ(pipe.take(), "");
}

TEST_F(AudioTest, RingsAndTonesHaveTheirFrames)
{
    const std::string longName(50, 'n');
    const std::string stop = frameBytes(255, wordBytes({0, 0, 2, 0})) + request(18);
    const std::tuple<std::function<int()>, std::string, int> cases[] = {
        {[&] { return AUD_Ring_Start(3, longName.c_str()); },
         frameBytes(255, wordBytes({0, 5, 0, 0})) + wide(17, "\3" + longName.substr(0, 38)), 1},
        {[] { return AUD_Ring_Play("chimes.raw"); }, wide(89, "chimes.raw"), 2},
        {[] { return AUD_Ring_Play(""); }, frameBytes(89), 2},
        {AUD_Ring_Stop, stop, 0},
        {AUD_MT_StartRinger, request(43), 1},
        {AUD_MT_StopRinger, stop, 0},
        {AUD_FullBattery_Start, wide(91, "\6/audio/FullBattery.raw"), 0},
        {AUD_LowBattery_Start, wide(91, "\6/audio/LowBattery.raw"), 0},
        {AUD_MsgToneStart, wide(91, "\6/audio/MsgTone.raw"), 0},
        {AUD_Alert_Tone_Start, wide(91, "\6/audio/AlertTone.raw"), 0},
        {[] { return AUD_CallBackAlertStart("4711"); }, wide(87, "4711"), 0},
        {[] { return AUD_KeyPadTone_Start(0x116, 90); }, request(23, 0, 0x16, 90), 0},
        {[] { return AUD_DTMFTone_Start(7); }, request(23, 1, 7, 150), 0},
    };
    for (const auto& [call, frames, ringState] : cases) {
        call();
        EXPECT_EQ(pipe.take(), frames);
        EXPECT_EQ(LD_getRingState(), ringState);
    }
}

TEST_F(AudioTest, ChannelRequestsHaveTheirLayouts)
{
    const std::string key(20, 'k');
    const std::string keys = wordBytes({20 | 2 << 16}) + key.substr(0, 16) + zeroPadded("ss", 16) + wordBytes({13});
    const std::int32_t port = 16384;
    AUD_MT_OpenEgressChannel(1, 2, 3, 4, 5, &port, 7, 8, 20, 2, key.data(), "sss", 13);
    const auto variable = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&port));
    EXPECT_EQ(pipe.take(), wide(34, wordBytes({1, 2, 3, 4, 5, variable, 0, 7, 8}) + keys));
    EXPECT_EQ(blockWord(kSecondBuild ? 1900 : 1924), port);

    AUD_MT_OpenIngressChannel(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 2, key.data(), "sss", 13);
    EXPECT_EQ(pipe.take(), wide(37, wordBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) + keys));
    AUD_MT_OpenHootNHollerEgressChannel(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(pipe.take(), wide(61, zeroPadded(wordBytes({1, 2, 0, 3, 4, 0, 6, 5, 7}), 76)));
    AUD_MT_OpenHootNHollerIngressChannel(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(pipe.take(), wide(63, zeroPadded(wordBytes({1, 2, 0, 5, 6, 3, 4, 7}), 80)));
}

TEST_F(AudioTest, AnswersAreCutOrPaddedToTheLengthAskedFor)
{
    constexpr std::size_t kLength = kSecondBuild ? 308 : 312;
    AudioStreamStats stats = {};
    EXPECT_EQ(ask([&] { return AUD_MT_GetStreamStats(-1, &stats); }, std::string(400, 's')), kLength & 0xFF);
    EXPECT_EQ(bytesOf(stats), zeroPadded(std::string(kLength, 's'), 312));
    EXPECT_EQ(std::tuple(asked.code, asked.a, asked.length), std::tuple(92U, ~0U, kLength));

    std::string pegs = "-------";
    EXPECT_EQ(ask([&] { return AUD_MT_GetJitterPegs(2, 6, pegs.data()); }, "ab"), 2);
    EXPECT_EQ(pegs, zeroPadded("ab", 6) + "-");
    EXPECT_EQ(ask(AUD_MT_GetVersion, std::string(12, 'v')), 12);
    EXPECT_TRUE(fileExists(kSecondBuild ? "/var/tmp/audevrspque" : "/var/tmp/audrspq-lib5183_tests"));
}

TEST_F(AudioTest, ALateOrStrayAnswerIsNotTakenForTheNextRequests)
{
    setenv("PHONE_PATIENCE_PERCENT", "1", 1);
    std::int32_t port = 5;
    EXPECT_EQ(AUD_handleEventWithRsp("AUD_RTPGetPortNumber", 0, 0, 0, 4, &port), 255);
    EXPECT_EQ(port, 0);
    const int firstQueue = awaitQuestion().queue;

    setenv("PHONE_PATIENCE_PERCENT", "3000", 1);
    std::future<int> second = std::async(std::launch::async, AUD_MT_RTPGetPortNumber);
    const int secondQueue = awaitQuestion().queue;
    answer(firstQueue, wordBytes({1111}));
    answer(secondQueue, wordBytes({2222}));
    EXPECT_EQ(second.get(), 2222);

    answer(secondQueue, wordBytes({3333}));
    EXPECT_EQ(ask(AUD_MT_RTPGetPortNumber, wordBytes({4444})), 4444);
    msgctl(asked.queue, IPC_RMID, nullptr);
    EXPECT_EQ(ask(AUD_MT_RTPGetPortNumber, wordBytes({5555})), 5555) << "another process removed the queue";
}

TEST_F(AudioTest, AnotherProcessOfTheProgramKeepsTheAnswerItWaitsFor)
{
    setenv("PHONE_PATIENCE_PERCENT", "3000", 1);
    const pid_t other = forkChild([] { return AUD_MT_RTPGetPortNumber() == 1111 ? 0 : 1; });
    const int itsQueue = awaitQuestion().queue;
    // Stopped before it lets go of the request pipe, the other would keep this process from asking.
    ASSERT_TRUE(waitFor([&] { return !pipe.isBeingWritten(); }));
    int status = 0;
    ASSERT_EQ(kill(other, SIGSTOP), 0);
    ASSERT_EQ(waitpid(other, &status, WUNTRACED), other);
    ASSERT_EQ(answer(itsQueue, wordBytes({1111})), 0);

    // Whether this process shares the other's queue or not, it neither takes nor removes what the other waits for.
    setenv("PHONE_PATIENCE_PERCENT", "1", 1);
    EXPECT_EQ(AUD_MT_RTPGetPortNumber(), 0);
    kill(other, SIGCONT);
    EXPECT_EQ(reapChild(other), 0);
}

TEST_F(AudioTest, TheAnswerToAProcessThatEndedWhileItWaitedFindsNoQueue)
{
    setenv("PHONE_PATIENCE_PERCENT", "3000", 1);
    const pid_t other = forkChild([] { return AUD_MT_RTPGetPortNumber(); });
    const int itsQueue = awaitQuestion().queue;
    ASSERT_EQ(kill(other, SIGKILL), 0);
    ASSERT_EQ(reapChild(other), -SIGKILL);

    std::future<int> port = std::async(std::launch::async, AUD_MT_RTPGetPortNumber);
    const int queue = awaitQuestion().queue;
    answer(itsQueue, wordBytes({1111}));
    answer(queue, wordBytes({2222}));
    EXPECT_EQ(port.get(), 2222);
}

/// The key file of this program's reply queue.
std::string replyKeyFile()
{
    constexpr std::size_t kProgramName = 19;
    return kSecondBuild ? "/var/tmp/audevrspque"
                        : "/var/tmp/audrspq-" + std::string(program_invocation_short_name).substr(0, kProgramName);
}

TEST_F(AudioTest, AProcessThatMayOnlyReadTheKeyFileGetsItsAnswer)
{
    // As the key file that a program of another user made is to this one.
    writeFile(replyKeyFile(), "");
    ASSERT_EQ(chmod(plat_path(replyKeyFile().c_str()).text, 0444), 0);
    setenv("PHONE_PATIENCE_PERCENT", "3000", 1);
    const pid_t other = forkChild([] { return dropCapabilities() && AUD_MT_RTPGetPortNumber() == 1111 ? 0 : 1; });
    const Question question = awaitQuestion();
    ASSERT_EQ(question.code, AUD_REQ_RTP_GET_PORT_NUMBER) << "asked nothing";
    EXPECT_EQ(answer(question.queue, wordBytes({1111})), 0);
    EXPECT_EQ(reapChild(other), 0);
}

TEST_F(AudioTest, NeitherAPipeNorALinkAtTheKeyFilesNameHoldsARequestOrMakesAFile)
{
    writeFile("/etc/kept", "secret");
    setenv("PHONE_PATIENCE_PERCENT", "1", 1);
    for (const char* target : {"/etc/made", "/etc/kept"}) {
        linkPath(replyKeyFile(), target);
        AUD_MT_RTPGetPortNumber();
        EXPECT_FALSE(fileExists("/etc/made"));
        EXPECT_TRUE(readFile("/etc/kept") == "secret");
    }

    plat_unlink(replyKeyFile().c_str());
    ASSERT_EQ(mkfifo(plat_path(replyKeyFile().c_str()).text, 0666), 0);  // opening it to read waits for a writer
    const pid_t asker = forkChild([] { return AUD_MT_RTPGetPortNumber(), 0; });
    int status = 0;
    EXPECT_TRUE(waitFor([&] { return waitpid(asker, &status, WNOHANG) == asker; })) << "the request waits on the pipe";
}

TEST_F(AudioTest, AReplyPipeIsReadWithALimit)
{
    g_AudEventRspQueue = plat_open("/var/tmp/audevque", O_RDWR | O_NONBLOCK);
    AudioReplyWords reply = {};
    EXPECT_EQ(rcvAudioEventRspQueue(&reply), -8);
    LED_Set_Status_Color(1, 2, 3, 4);
    EXPECT_EQ(rcvAudioEventRspQueue(&reply), 0);
    EXPECT_EQ(bytesOf(reply).substr(0, 20), wordBytes({1, 2, 3, 4, 0}));
}

TEST_F(AudioTest, AReplyFrameLongerThanTheReplyRecordIsCut)
{
    g_AudEventRspQueue = plat_open("/var/tmp/audevque", O_RDWR | O_NONBLOCK);
    constexpr std::size_t kRecordWords = 312 / sizeof(std::int32_t);
    std::vector<std::int32_t> sent(kRecordWords + 64);
    std::iota(sent.begin(), sent.end(), 1);
    ASSERT_GE(sendAudioEventMsgQueue(AUD_REQ_GET_STREAM_STATS, static_cast<int>(sent.size()), sent.data()), 0);

    // What follows the record must be left alone.
    struct {
        AudioReplyWords reply;
        std::array<std::int32_t, 64> after;
    } buffer = {};
    buffer.after.fill(-1);
    EXPECT_EQ(rcvAudioEventRspQueue(&buffer.reply), 0);
    EXPECT_TRUE(std::ranges::equal(buffer.reply.words, std::span(sent).first(kRecordWords)));
    EXPECT_EQ(std::ranges::count(buffer.after, -1), 64);
}

TEST_F(AudioTest, TheLogDoesNotTellWhichKeyATonePlaysFor)
{
    AUD_KeyPadTone_Start(7, 150);
    AUD_DTMFTone_Start(9);
    AUD_MT_Mute(1);
    EXPECT_THAT(logText(), HasSubstr("AUD_KEYPADTONE_START: 0 - 150"));
    EXPECT_THAT(logText(), testing::Not(testing::ContainsRegex("KEYPADTONE_START: -?[0-9]+ [79] ")));
    EXPECT_THAT(logText(), HasSubstr("AUD_MUTE: 1 0 0"));
}

TEST_F(AudioTest, OlderEntryPointsOnlyLog)
{
    EXPECT_EQ(OpenRtpRxPortEX(1, 2, 3), -1);
    LD_ring(1);
    EXPECT_EQ(LD_getRingState(), 1);
    EXPECT_THAT(logText(), HasSubstr("*** OpenRtpRxPortEX(ch=1, addr=2, port=3)"));
    EXPECT_EQ(pipe.take(), "");

    char out[16];
    EXPECT_STREQ(formatFloatValue(out, sizeof out, 5, 3), "1.6666");
    EXPECT_STREQ(formatFloatValue(out, sizeof out, 4'000'000, 4'000'001), "0.9999");
    EXPECT_STREQ(formatFloatValue(out, sizeof out, 1, 0), "0.0000");
}

}  // namespace
