/*
 * Runs the security menu against a simulated security daemon that can be made slow, unwilling or
 * absent. The first tests follow certificates and the trust list from a soft key to the daemon's
 * answer and back to the screen. The later ones hold up the daemon or the queue to gui, and check
 * that a watchdog ends gui when it is stuck for too long and leaves it alone otherwise.
 */
#include "lib5183/gui_messages.h"
#include "tests/support/locked_pipe.h"
#include "tests/system/settings_test.h"

namespace {

class SecuritySettingsTest : public SettingsTest {
protected:
    // Highlights the line before unlocking, so that the missing Update key is checked on the very
    // line that will offer it afterwards.
    void openUnlocked(std::string_view line)
    {
        openSettings({"Security"});
        highlight(line);
        EXPECT_THAT(softKeys(), testing::Not(testing::Contains("Update")));
        toggleLock();
    }

    void enrol(std::string_view authString)
    {
        pressSoftKey("Update");
        submit(authString);
    }
};

TEST_F(SecuritySettingsTest, TheManufacturingCertificateIsFetched)
{
    openUnlocked("MIC");
    pressSoftKey("Update");
    EXPECT_TRUE(shows("Success"));
    EXPECT_THAT(softKeys(), testing::Not(testing::Contains("Update")));
    pressSoftKey("Back");
    EXPECT_TRUE(isHighlighted("Security"));
}

TEST_F(SecuritySettingsTest, AnEnrolmentFailsOrSucceedsByItsString)
{
    // Enrolments end at once, so each result can be awaited without the progress message in
    // between.
    phone.security.enrolmentMs = 0;
    openUnlocked("LSC");
    enrol("999");
    EXPECT_TRUE(shows("Minimum length required"));
    saveScreen("settings-enrolment");
    // The refused input stays open with its three digits, so one more makes "9999". The daemon's
    // list at the end confirms that the short string was never sent.
    submit("9");
    ASSERT_TRUE(shows("failed"));
    enrol(SecurityDaemon::kAuthString);
    EXPECT_TRUE(shows("Success"));
    EXPECT_TRUE(isHighlighted("LSC"));
    EXPECT_THAT(phone.security.authStrings.all(), testing::ElementsAre("9999", SecurityDaemon::kAuthString));
}

TEST_F(SecuritySettingsTest, ACancelIsReportedAsItWent)
{
    // Keeps the enrolment from ending by itself, so that both cancels meet one in progress.
    phone.security.enrolmentMs = INT_MAX;
    openUnlocked("LSC");
    enrol(SecurityDaemon::kAuthString);
    ASSERT_TRUE(shows("LSC operation in progress"));
    phone.security.refusing = true;
    pressSoftKey("Cancel");
    EXPECT_TRUE(shows("LSC cancel failed!"));
    phone.security.refusing = false;
    pressSoftKey("Cancel");
    EXPECT_TRUE(shows("cancelled"));
}

TEST_F(SecuritySettingsTest, TheTrustListIsShownAndErased)
{
    openSettings({"Security", "Trust List"});
    EXPECT_TRUE(shows(SecurityDaemon::kTrustedTftpServer));
    pressSoftKey("Back");
    pick("CTL File");
    EXPECT_THAT(softKeys(), testing::Not(testing::Contains("Erase")));
    toggleLock();
    pressSoftKey("Erase");
    EXPECT_TRUE(restartsFor(INIT_EVENT_RESET));
    EXPECT_FALSE(phone.security.hasTrustList);
}

// The menu asks six times: once for the trust list and once for each of its entries.
TEST_F(SecuritySettingsTest, ADaemonThatAnswersSlowlyWithinTheWatchdogsLimitLeavesGuiAlive)
{
    // Six answers of one second hold gui for about 6 seconds in all.
    phone.security.answerMs = 1000;
    openSettings({"Security"});
    EXPECT_TRUE(shows("Security Mode"));
    EXPECT_EQ(phone.init.exits.count(&InitProcess::Exit::asked, false), 0);
}

TEST_F(SecuritySettingsTest, ADaemonWhoseAnswersHoldGuiBeyondTheWatchdogsLimitHaveItEnded)
{
    guiMayFail = true;
    openSettings();
    highlight("Security");
    // Slowed only now, so that the start and the way to the menu are not affected. Six answers
    // would take about 15 seconds.
    phone.security.answerMs = 2500;
    phone.keypad.tap(*SIM_findKey("select"));
    ASSERT_TRUE(waitFor([&] { return phone.init.guiPid() == 0; }, 40s)) << "the screen stays frozen";
    EXPECT_EQ(phone.init.exits.count(&InitProcess::Exit::status, -SIGABRT), 1);
    EXPECT_THAT(logText(), testing::HasSubstr("Stuck(44 "));
}

TEST_F(SecuritySettingsTest, ALockKeptOnTheGuiQueueFreezesNeitherGuiNorItsWatchdog)
{
    guiMayFail = true;
    // Started here because the lock is taken before the menu is opened; openSettings then finds
    // gui running and does not start it again.
    boot();
    LockedPipe locked(GUI_QUEUE_PATH);
    ASSERT_TRUE(locked.isHeld());
    openSettings();
    highlight("Security");
    phone.security.answerMs = 2500;
    phone.keypad.tap(*SIM_findKey("select"));
    // The result is kept and checked only after the release, since a failed assertion leaves the
    // test at once.
    const bool ended = waitFor([&] { return phone.init.guiPid() == 0; }, 40s);
    locked.release();
    ASSERT_TRUE(ended) << "the watchdog waits for the lock";
    EXPECT_EQ(phone.init.exits.count(&InitProcess::Exit::status, -SIGABRT), 1);
    EXPECT_THAT(logText(), testing::ContainsRegex("Stuck\\(44 [0-9]+ 44\\) in poll on socket to /"))
        << "the line names what the GUI thread waits for";
}

TEST_F(SecuritySettingsTest, KeysPressedWhileTheDaemonIsAwayDoNotStallGui)
{
    openSettings({"Security"});
    highlight("Trust List");
    phone.security.stop();
    phone.calls.setRegistered(false);  // so that no key picture flashes, while which keys are ignored
    // The keys come while gui is busy, so that each of them picks the line before the first pick is handled.
    for (int redraw = 0; redraw < 300; ++redraw)
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_STATUS_BAR, nullptr);
    for (int press = 0; press < 12; ++press)
        phone.keypad.tap(*SIM_findKey("select"));
    settle();
    pressSoftKey("Back");
    // Back leads to the same line, so the unanswered picks left no further screens to go back
    // through.
    EXPECT_TRUE(isHighlighted("Trust List"));
    EXPECT_EQ(phone.init.exits.count(&InitProcess::Exit::asked, false), 0);
    phone.security.start();
    pick("Trust List");
    EXPECT_TRUE(shows(SecurityDaemon::kTrustedTftpServer)) << "the daemon is found again once it is back";
}

}  // namespace
