#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "tests/support/pipe_reader.h"
#include "tests/support/root_test.h"

namespace {

class CallSignallingTest : public RootTest {
protected:
    static std::string blockBytes(std::size_t offset, std::size_t size)
    {
        void* address = nullptr;
        int semId = 0;
        if (getGTMLXVarPointer(&address, &semId) != 0)
            return {};
        std::string bytes(static_cast<char*>(address) + offset, size);
        releaseGTMLXVarPointer(address, &semId);
        return bytes;
    }

    PipeReader pipe{"/var/tmp/skcpque"};
};

std::string eventFrame(std::uint32_t code, std::uint32_t value, const std::string& data = {})
{
    const std::uint32_t type = value << 24 | code << 16 | 9;
    return frameBytes(type, wordBytes({type}) + zeroPadded(data, 36));
}

TEST_F(CallSignallingTest, NamesBecomeCodesAndValues)
{
    const std::tuple<const char*, int, int> cases[] = {
        {"KEY_5", 24, '5'},     {"KEY_0", 24, '0'},       {"KEY_STAR", 24, '*'},  {"KEY_POUND", 24, '#'},
        {"DIGIT7", 23, '7'},    {"DIGIT", 23, 0},         {"STAR", 23, '*'},      {"POUND", 23, '#'},
        {"LINE2", 95, 2},       {"LINE", 95, 0},          {"LINEVIEW", 90, 0},    {"RESUME_BG", 48, 0},
        {"RESUME", 13, 0},      {"MISSED_CID30", 19, 30}, {"DPARK300", 112, 44},  {"LCD_STATE1", 110, 1},
        {"QXSK_Hold03", 86, 3}, {"QXSK_Hold24", 86, 24},  {"QXSK_Hold31", 86, 0}, {"QXSK_Hold3x", 86, 0},
        {"DROP7", 14, 0},
    };
    for (const auto& [name, code, value] : cases) {
        EXPECT_EQ(SK_handleEvent(name, "no data goes with these"), 1) << name;
        EXPECT_EQ(pipe.take(), eventFrame(code, value)) << name;
    }
}

TEST_F(CallSignallingTest, UnknownNamesSendNothing)
{
    for (const char* name : {"", "NOPE", "QXSK_", "QXSK_1", "QXSK_Hold", "key_5"})
        EXPECT_EQ(SK_handleEvent(name, nullptr), 0) << name;
    EXPECT_EQ(pipe.take(), "");
    EXPECT_THAT(logText(), testing::HasSubstr("GUI Unknown Event = QXSK_Ho\n"));
}

TEST_F(CallSignallingTest, NoRowOfTheTableHidesALaterOne)
{
    for (const GuiEventEntry* row = guiEventTable; row->code != 0; ++row) {
        for (const GuiEventEntry* earlier = guiEventTable; earlier != row; ++earlier)
            EXPECT_FALSE(std::string_view(row->name).starts_with(earlier->name)) << row->name;
    }
}

TEST_F(CallSignallingTest, NumbersTravelAsTextsAndUserDataAsBytes)
{
    SK_handleEvent("DIAL_EDITDIAL", "5551234");
    EXPECT_EQ(pipe.take(), eventFrame(41, 0, "5551234"));
    SK_handleEvent("AUTODIAL", std::string(40, '9').c_str());
    EXPECT_EQ(pipe.take(), eventFrame(103, 0, std::string(32, '9')));
    const std::string binary = wordBytes({0, 1, 2, 3, 4, 5, 6, 7});
    SK_handleEvent("SK_SENDUSERDATA", binary.data());
    EXPECT_EQ(pipe.take(), eventFrame(99, 0, binary));
}

TEST_F(CallSignallingTest, TheOtherFramesHaveTheirLayouts)
{
    PostTspecResponse(4, 5);
    EXPECT_EQ(pipe.take(), frameBytes(21, wordBytes({21, 4, 5, 0, 0, 0})));

    const PipeReader audio("/var/tmp/audevque");
    EXPECT_EQ(AUD_handleEvent_old("aud_mute", 1, 2, 3), 0);
    EXPECT_EQ(AUD_handleEvent_old("AUD_MUTE", 1, 0x70002, 3), 1);
    EXPECT_EQ(audio.take(), frameBytes(0x160014, zeroPadded(wordBytes({0x160014, 1, 0x30002}), 40)));
}

TEST_F(CallSignallingTest, TheRebootCodeSurvivesInItsFile)
{
    EXPECT_EQ(SIG3_LastError(1, 0), 0);
    EXPECT_EQ(SIG3_LastError(0, 7), 0);
    EXPECT_EQ(readFile("/etc/tmlxrebootcode"), wordBytes({7}));
    EXPECT_EQ(SIG3_LastError(1, 0), 7);
}

TEST_F(CallSignallingTest, FieldsLieWhereOtherProcessesExpectThem)
{
    ASSERT_EQ(initGTMLXVarStruct(), 1);
    const std::tuple<int (*)(int), int (*)(), int> words[] = {{setCurrentCallState, getCurrentCallState, 0},
                                                              {SIG3_setRegisterOk, SIG3_getRegisterOk, 21976},
                                                              {setBasicView, getBasicView, 22044},
                                                              {setMessageWaiting, getMessageWaiting, 22452},
                                                              {setCFwdAll, getCFwdAll, 22456},
                                                              {setUnicodeQX, getUnicodeQX, 22604}};
    for (const auto& [set, get, offset] : words) {
        set(offset + 1);
        EXPECT_EQ(blockBytes(offset, 4), wordBytes({offset + 1U}));
        EXPECT_EQ(get(), offset + 1);
    }

    SIG3GUI_setStandbyKRV("standby", 0x0A000002, 2000);
    EXPECT_EQ(blockBytes(22052, 4) + blockBytes(22062, 2) + blockBytes(22194, 8),
              std::string("\2\0\0\12\xD0\7standby\0", 14));
    SIG3GUI_setDateTemplate("12345678901234567890");
    SIG3GUI_setTimeTemplate("h:mm");
    EXPECT_EQ(blockBytes(4, 34), zeroPadded("1234567890123456", 17) + zeroPadded("h:mm", 17));
    setMultiLineNumber(5, "105");
    EXPECT_EQ(blockBytes(22580, 4), zeroPadded("105", 4));
    cleanAllLineNumber();
    EXPECT_EQ(blockBytes(22580, 1)[0], '\0');

    ASSERT_EQ(initGTMLXVarStruct(), 1) << "a stale block is replaced";
    EXPECT_EQ(getCurrentCallState(), 0);
}

TEST_F(CallSignallingTest, FullFieldsAreNeitherOverrunNorOverread)
{
    initGTMLXVarStruct();
    setPrimaryLineNumber(std::string(30, 'n').c_str(), std::string(50, 'l').c_str());
    EXPECT_EQ(getBasicView(), 0);
    std::string number(25, '.'), label(41, '.');
    EXPECT_EQ(getPrimaryLineNumber(number.data(), label.data()), 0);
    EXPECT_EQ(number + label, std::string(24, 'n') + '.' + std::string(40, 'l') + '.');
    for (const int line : {-1, 6}) {
        EXPECT_EQ(getMultiLineNumber(line, number.data()), -1);
        EXPECT_EQ(setMultiLineNumber(line, "1"), -1);
    }
}

TEST_F(CallSignallingTest, AServerCountsOnlyWithAddressAndPort)
{
    std::uint32_t address = 1;
    std::uint16_t port = 1;
    EXPECT_EQ(SIG3GUI_getWMBT(nullptr, &address, &port), 0);
    EXPECT_EQ(address + port, 0U);
    EXPECT_EQ(getCurrentCallState(), -1);

    initGTMLXVarStruct();
    SIG3GUI_setPrimaryKRV(nullptr, 5, 0);
    SIG3GUI_setWMBT("router", 6, 7);
    char name[128];
    EXPECT_EQ(SIG3GUI_getPrimaryKRV(name, nullptr, nullptr), 0);
    EXPECT_EQ(SIG3GUI_getWMBT(name, &address, &port), 1);
    EXPECT_EQ(std::tuple(std::string(name), address, port), std::tuple("router", 6U, 7));
}

}  // namespace
