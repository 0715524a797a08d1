/*
 * Fills the call lists before boot, browses them with the phone's keys and checks three places:
 * the screen, the shared lists behind `SIG3GUI_getCountFromCidList`, and the events that reach
 * call signalling. `CallLogTest` supplies the steps for adding calls, opening a list and reading
 * back an event, and `EachCallListTest` repeats the common behaviour for the missed, placed and
 * received lists.
 */
#include "base/text.h"
#include "lib5183/call_block.h"
#include "lib5183/call_lists.h"
#include "tests/support/phone_test.h"
#include "tests/support/stuck_file.h"

namespace {

class CallLogTest : public PhoneTest {
protected:
    // The time is fixed at 15:09 on 14 March, which lets a test expect an exact text for it.
    static void addCall(int list, const std::string& name, const std::string& number)
    {
        CallLogEntry call = {.parties = {}, .month = 3, .day = 14, .hour = 15, .minute = 9, .spare = 0, .duration = 0};
        copyText(call.parties[0].name, name);
        copyText(call.parties[0].number, number);
        SIG3GUI_addToCidList(list, &call);
    }

    // Starts from the idle screen, where the up key opens the menu that holds the lists.
    void openList(std::string_view title)
    {
        press("up");
        pick(title);
    }

    /// Waits for an event to reach call signalling and gives the newest with its code.
    CallEvent awaitEvent(int code)
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If the wait fails, the caller gets an empty event.
        EXPECT_TRUE(receives(phone.calls.events, &CallEvent::code, code)) << code;
        CallEvent newest = {};
        for (const CallEvent& event : phone.calls.events.all()) {
            if (event.code == code)
                newest = event;
        }
        return newest;
    }
};

// `dialCode` is the event that dialling from this list must send; each list has its own.
struct ListCase {
    int list;
    const char* title;
    int dialCode;
};

class EachCallListTest : public CallLogTest, public testing::WithParamInterface<ListCase> {
protected:
    // The newest call is listed first, so the lines run Ada Quill, Doe, 5550100. The call without
    // a name is shown by its number, and the characters & < > check that a name is not taken for
    // markup.
    EachCallListTest()
    {
        addCall(GetParam().list, "", "5550100");
        addCall(GetParam().list, "Doe, Jane & <Co>", "4711");
        addCall(GetParam().list, "Ada Quill", "2001");
    }
};

INSTANTIATE_TEST_SUITE_P(, EachCallListTest,
                         testing::Values(ListCase{CALL_LIST_MISSED, "Missed Calls", SK_CODE_MISSED_CID},
                                         ListCase{CALL_LIST_PLACED, "Placed Calls", SK_CODE_PLACED_CID},
                                         ListCase{CALL_LIST_RECEIVED, "Received Calls", SK_CODE_RECEIVED_CID}));

TEST_P(EachCallListTest, ShowsItsCallsAndDialsTheChosenOne)
{
    SIG3GUI_setDateTemplate("d/m/Y");
    SIG3GUI_setTimeTemplate("H:i");
    boot();
    openList(GetParam().title);
    for (const char* text : {"3 Records", "Ada Quill", "2001", "Doe, Jane & <Co>", "5550100", "15:09 14/03"})
        EXPECT_TRUE(shows(text));
    EXPECT_TRUE(isHighlighted("Ada Quill"));
    saveScreen("call_list");

    highlight("Doe, Jane");
    pressSoftKey("Dial");
    EXPECT_EQ(awaitEvent(GetParam().dialCode).value, 1);
    EXPECT_TRUE(stopsShowing("3 Records"));
    // The dialled number is waited for on its own, since the list may close before call signalling
    // has taken up the call.
    EXPECT_TRUE(waitFor([&] { return phone.calls.call().number == "4711"; }));
}

TEST_P(EachCallListTest, DeletesAndClearsAndReturnsToItsLine)
{
    boot();
    openList(GetParam().title);
    highlight("Doe, Jane");
    pressSoftKey("Delete");
    ASSERT_TRUE(shows("2 Records"));
    EXPECT_FALSE(isShown("Doe, Jane"));
    // The highlight moves to the line that follows the deleted one. The next deletion removes the
    // last line, so the highlight has to fall back to the line above.
    EXPECT_TRUE(isHighlighted("5550100"));
    pressSoftKey("Delete");
    ASSERT_TRUE(shows("1 Records"));
    EXPECT_TRUE(isHighlighted("Ada Quill"));

    pressSoftKey("Clear");
    ASSERT_TRUE(shows("No Records"));
    // The shared list itself must be empty, not just the screen.
    EXPECT_EQ(SIG3GUI_getCountFromCidList(GetParam().list), 0);
    saveScreen("call_list_empty");
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Directory Services"));
    EXPECT_TRUE(isHighlighted(GetParam().title));
}

TEST_F(CallLogTest, ALongNumberIsEditedWholeAndDialled)
{
    addCall(CALL_LIST_PLACED, "Abroad", "004930123456");
    boot();
    openList("Placed Calls");
    pressSoftKey("EditDial");
    ASSERT_TRUE(shows("Edit Number"));
    saveScreen("call_edit_dial");
    pressSoftKey("Cancel");
    ASSERT_TRUE(shows("1 Records"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Directory Services"));
    EXPECT_TRUE(isHighlighted("Placed Calls"));

    pick("Placed Calls");
    pressSoftKey("EditDial");
    type("7#");
    press("select");
    EXPECT_STREQ(awaitEvent(SK_CODE_DIAL_NUMBER).data.c_str(), "7#004930123456")
        << "the cursor starts where a prefix goes";
    EXPECT_TRUE(stopsShowing("Edit Number"));
}

TEST_F(CallLogTest, AFullListShowsItsNewestThirtyCalls)
{
    // The names run from 100 to 134, so the newest thirty are 105 to 134. Names and numbers are
    // overlong on purpose, which is why the checks below compare only the start of a name.
    for (int call = 0; call < 35; ++call)
        addCall(CALL_LIST_MISSED, std::to_string(100 + call) + " \"quoted\" ____ and far too long to fit",
                std::string(32, '8'));
    boot();
    openList("Missed Calls");
    ASSERT_TRUE(shows("30 Records"));
    EXPECT_TRUE(isHighlighted("134 \"quoted\""));
    // Twenty-nine steps down from 134 end on 105, the last line.
    for (int row = 1; row < 30; ++row)
        press("down");
    EXPECT_TRUE(isHighlighted("105 \"quoted\""));
    saveScreen("call_list_full");
    press("offhook");
    // The expected value is 1 although the thirtieth line is highlighted, so it is not the line's
    // position on the screen.
    EXPECT_EQ(awaitEvent(SK_CODE_MISSED_CID).value, 1);
}

TEST_F(CallLogTest, TheMenuClearsAllListsAndOpensTheDirectoryService)
{
    for (int list = 0; list < CALL_LIST_COUNT; ++list)
        addCall(list, "Ada Quill", "2001");
    boot();
    press("up");
    ASSERT_TRUE(shows("Directory Services"));
    saveScreen("call_log_menu");
    pressSoftKey("Clear");
    ASSERT_TRUE(shows("Call History Cleared!"));
    for (int list = 0; list < CALL_LIST_COUNT; ++list)
        EXPECT_EQ(SIG3GUI_getCountFromCidList(list), 0);

    pick("Directory Services");
    ASSERT_TRUE(shows("Staff"));
    EXPECT_EQ(phone.web.requests.all().front().target, "/pages/directories.xml?name=KXP0251830A1B2C&locale=English");
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Missed Calls"));
    settle();
    EXPECT_TRUE(isHighlighted("Directory Services"));
}

TEST_F(CallLogTest, ClearingWhileAnotherWriterKeepsItsTurnLeavesTheKeysAnsweredAndIsSavedLater)
{
    for (int list = 0; list < CALL_LIST_COUNT; ++list)
        addCall(list, "Ada Quill", "2001");
    boot();
    // Holding the temporary file blocks the child in the middle of its save. The test goes on only
    // once the child is waiting there, so that Clear meets a save already under way.
    HeldFile held(temporaryCallListFile("/etc/missedcalls.log"));
    const pid_t writer = forkChild(SIG3GUI_updateCidListToFlash);
    ASSERT_TRUE(waitFor([&] { return held.isWaitedFor(); }));
    press("up");
    pressSoftKey("Clear");
    ASSERT_TRUE(waitFor([] {
        return SIG3GUI_getCountFromCidList(0) + SIG3GUI_getCountFromCidList(1) + SIG3GUI_getCountFromCidList(2) == 0;
    }));
    // The child is still blocked here, so reaching the idle screen shows that gui did not wait for
    // it.
    press("onhook");
    EXPECT_TRUE(showsIdleScreen());

    // Must come before `reapChild`, as the child cannot finish its save while the file is held.
    held.release();
    EXPECT_EQ(reapChild(writer), 0);
    // Saves again after the child is done, so the files are checked against the cleared lists and
    // not against whatever the child wrote.
    EXPECT_EQ(SIG3GUI_updateCidListToFlash(), 0);
    for (const char* file : {"/etc/missedcalls.log", "/etc/placedcalls.log", "/etc/recvedcalls.log"})
        EXPECT_THAT(readFile(file), testing::StartsWith("vers:    1.   1\n  -1,")) << file;
}

TEST_F(CallLogTest, AListComesBackAsItWasLeftAfterAnInterruption)
{
    addCall(CALL_LIST_PLACED, "Ada Quill", "2001");
    addCall(CALL_LIST_PLACED, "Ben Reed", "2002");
    boot();
    openList("Placed Calls");
    // Ada Quill was added first and is therefore the second line. A list that reopened at its top
    // would highlight Ben Reed and fail the check below.
    highlight("Ada Quill");
    phone.web.push("<NorvoIPPhoneText><Title>Notice</Title><Text>Lunch</Text></NorvoIPPhoneText>");
    ASSERT_TRUE(shows("Lunch"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("2 Records"));
    settle();
    EXPECT_TRUE(isHighlighted("Ada Quill"));
    pressSoftKey("Back");
    ASSERT_TRUE(shows("Directory Services"));
    EXPECT_TRUE(isHighlighted("Placed Calls"));
}

TEST_F(CallLogTest, HookKeysLeaveTheApplication)
{
    addCall(CALL_LIST_RECEIVED, "Withheld", "");
    boot();
    openList("Received Calls");
    pressSoftKey("Dial");
    EXPECT_TRUE(isShown("1 Records")) << "there is no number to dial";
    press("onhook");
    ASSERT_TRUE(showsIdleScreen());

    openList("Missed Calls");
    press("offhook");
    // The missed list is empty, so the key arrives as a plain off-hook event and not as a dial
    // from the list. The returned event is not needed; the check is inside `awaitEvent`.
    awaitEvent(SK_CODE_KEY_OFFHOOK);
    EXPECT_TRUE(stopsShowing("No Records"));
}

}  // namespace
