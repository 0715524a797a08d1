// A telephone in bad hands: random keys, calls, accessories and pushes, a server that misbehaves, and peers that come
// and go. gui must neither end nor grow, and the keys alone must bring the idle screen back.
//
// PHONE_ABUSE_EVENTS sets the length of the run and PHONE_ABUSE_SEED its choices. The choices also follow the screen,
// so a seed repeats a run only as far as gui keeps the same pace.
#include "base/text.h"
#include "lib5183/device_control.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "platform/host/host.h"
#include "tests/support/phone_activity.h"
#include "tests/support/phone_test.h"
#include "tests/support/scripted_server.h"
#include "tests/support/xml_objects.h"
#include "tests/system/abuse_dice.h"

#include <csignal>
#include <optional>

namespace {

constexpr int kUsualEvents = 2000;
constexpr int kShortestRound = 1000, kMostRounds = 10;

/// What gui opens only when it first needs it, such as the configuration manager's socket.
constexpr int kLateDescriptors = 2;
constexpr long kCacheKilobytes = 2048;

int setting(const char* variable, int usual)
{
    return parseNumber(textView(getenv(variable))).value_or(usual);
}

/// What one gui process holds while it shows the idle screen.
struct Holdings {
    pid_t pid;
    long kilobytes;
    int descriptors, threads;
};

class AbuseTest : public PhoneTest {
protected:
    void SetUp() override
    {
        // The address sanitizer holds freed memory back, by default so much that gui would seem to grow for hours.
        setenv("ASAN_OPTIONS", (std::string(textView(getenv("ASAN_OPTIONS"))) + ":quarantine_size_mb=8").c_str(), 1);
        for (const std::string& path : dice_.paths())
            server_.reply(path, dice_.reply(path));
        boot();
        lastPid_ = phone.init.guiPid();
    }

    /// When the keys ask for two restarts in a row, init ends the second gui before that has set up its signals.
    void TearDown() override
    {
        const std::vector<InitProcess::Exit> exits = phone.init.exits.all();
        phone.init.exits.clear();
        for (const InitProcess::Exit& exit : exits)
            if (!exit.asked || exit.status != -SIGTERM)
                phone.init.exits.add(exit);
        PhoneTest::TearDown();
    }

    /// Goes somewhere, and there works the keys while more or less goes on around the user.
    void runEpisode()
    {
        constexpr int kDisturbances[] = {0, 3, 15, 60};
        constexpr int kHastes[] = {0, 50, 75, 90};
        haste_ = 0;
        if (dice_.chance(70))
            headForIdleScreen();
        openApplication();
        haste_ = dice_.among(kHastes);
        const int disturbance = dice_.among(kDisturbances);
        for (int left = dice_.below(200); left > 0; --left)
            dice_.chance(disturbance) ? disturb() : workKeys();
        releaseKey();
        restartPeer();
    }

    /// A restart that the keys asked for does not count.
    bool hasGuiDied() const { return phone.init.exits.count(&InitProcess::Exit::asked, false) > 0; }

    [[nodiscard]] bool returnsToIdleScreen()
    {
        phone.calls.setRegistered(true);
        const auto isBack = [&] {
            headForIdleScreen();
            settle();
            return hasGuiDied() || (SIM_isIdleViewShown() && isShown("Redial"));
        };
        return waitFor(isBack, 60s) && !hasGuiDied();
    }

    /// Compares what gui holds with what it held after its first whole round. Some settings restart it, and a gui
    /// that started late in a round has not yet filled its caches and pools: its next round is its first whole one.
    void expectLevelHoldings()
    {
        for (const std::string& path : dice_.paths())
            server_.reply(path, "");
        Holdings now = holdings();
        const bool livedWholeRound = now.pid == std::exchange(lastPid_, now.pid);
        if (livedWholeRound && (!first_ || first_->pid != now.pid))
            first_ = now;
        if (first_ && first_->pid == now.pid) {
            EXPECT_TRUE(waitFor([&] {
                now = holdings();
                return now.descriptors <= first_->descriptors + kLateDescriptors && now.threads <= first_->threads + 1;
            }));
            EXPECT_LE(now.kilobytes, 2 * first_->kilobytes + kCacheKilobytes);
        }
        std::cout << events << " events, " << server_.requests().size() << " fetches: process " << now.pid << " holds "
                  << now.kilobytes << " kB, " << now.descriptors << " descriptors, " << now.threads << " threads"
                  << std::endl;
        for (const std::string& path : dice_.paths())
            server_.reply(path, dice_.reply(path));
    }

    const int total = setting("PHONE_ABUSE_EVENTS", kUsualEvents);
    int events = 0;

private:
    Holdings holdings() const
    {
        const pid_t gui = phone.init.guiPid();
        return {gui, processStatus(gui, "RssAnon"), countProcessEntries(gui, "fd"), countProcessEntries(gui, "task")};
    }

    /// Lets gui take the event, though not finish with it, unless the user is in a hurry.
    void endEvent()
    {
        ++events;
        if (dice_.chance(haste_))
            return;
        const auto deadline = std::chrono::steady_clock::now() + 200ms;
        do
            std::this_thread::sleep_for(200us);
        while (!areInputPipesEmpty() && std::chrono::steady_clock::now() < deadline);
    }

    void tap(std::string_view keys)
    {
        while (!keys.empty()) {
            phone.keypad.tap(*SIM_findKey(takeUntil(keys, " ")));
            endEvent();
        }
    }

    void headForIdleScreen() { tap(GUI_getKeypadLockStatus() > 0 ? "select soft1 onhook" : "onhook"); }

    /// Seldom with an arrow key, since gui then sleeps for a third of a second while it flashes the key's picture.
    void openApplication()
    {
        constexpr const char* kArrows[] = {"down", "left", "up", "right"};
        const std::string services =
            dice_.chance(25) ? phone.web.url() + "/pages/services.xml" : server_.url(dice_.among(dice_.paths()));
        phone.config.edit([&](CfgSegment& config) { fillField(config.urls.services, services); });
        const std::string targets[] = {"settings", "settings", "skclog", "qxxml&amp;url=" + services,
                                       "qxxml&amp;url=" + services};
        const std::string request = "event=APP_REQUEST&amp;target=" + dice_.among(targets);
        if (dice_.chance(8))
            return tap(dice_.among(kArrows));
        SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF, request.c_str());
        endEvent();
        if (dice_.chance(50))
            tap("star pound star");  // unlocks the settings
    }

    void workKeys()
    {
        constexpr const char* kCallKeys[] = {"1",       "2",      "9",    "star",    "pound", "soft1",   "soft2",
                                             "offhook", "onhook", "mute", "speaker", "volup", "headhook"};
        constexpr const char* kCommonKeys[] = {"down",  "down",  "down", "up", "select", "select", "soft1",
                                               "soft1", "soft2", "1",    "2",  "3",      "4",      "5"};
        if (SIM_isIdleViewShown())
            return dice_.chance(85) ? tap(dice_.among(kCallKeys)) : openApplication();
        tap(dice_.chance(80) ? dice_.among(kCommonKeys) : dice_.among(SIM_keys()).name);
    }

    void disturb()
    {
        using Disturbance = void (AbuseTest::*)();
        constexpr Disturbance kDisturbances[] = {
            &AbuseTest::holdOrReleaseKey, &AbuseTest::changeCall,  &AbuseTest::changeAccessory,
            &AbuseTest::changeConditions, &AbuseTest::push,        &AbuseTest::push,
            &AbuseTest::changeReply,      &AbuseTest::changeReply, &AbuseTest::stopOrRestartPeer,
        };
        (this->*dice_.among(kDisturbances))();
        endEvent();
    }

    void holdOrReleaseKey()
    {
        const KeypadKey& key = dice_.among(SIM_keys());
        if (held_ || key.name == "onhook")  // holding that one switches the telephone off
            return releaseKey();
        held_ = &key;
        phone.keypad.press(key);
    }

    void releaseKey()
    {
        if (held_)
            phone.keypad.release(*std::exchange(held_, nullptr));
    }

    void changeCall()
    {
        const std::string name = dice_.text(), number = dice_.text();
        if (dice_.chance(50))
            phone.calls.ring(name, number);
        else if (dice_.chance(70))
            phone.calls.hangUp();
        else
            phone.calls.setRegistered(dice_.chance(70));
    }

    void changeAccessory()
    {
        constexpr Accessory kAccessories[] = {Accessory::Charger, Accessory::Dock, Accessory::Usb, Accessory::Headset};
        const Accessory accessory = dice_.among(kAccessories);
        phone.connect(accessory, !phone.accessories.isConnected(accessory));
    }

    void changeConditions()
    {
        constexpr int kStatuses[] = {CHARGING_STATUS_FULL, CHARGING_STATUS_CHARGING, CHARGING_STATUS_FAULT};
        constexpr int kLowBattery = 5;  // warns, but does not shut down
        switch (dice_.below(5)) {
        case 0: phone.accessories.setChargingStatus(dice_.among(kStatuses)); break;
        case 1: phone.audio.setBatteryPercent(kLowBattery + dice_.below(100 - kLowBattery)); break;
        case 2: phone.wlan.setSignal(dice_.below(WlanManager::kNoSignal + 1)); break;
        case 3: SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_STATUS_TEXT, dice_.text().c_str()); break;
        default: SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_LANGUAGE_CHANGED, nullptr); break;
        }
    }

    void push()
    {
        switch (dice_.below(20)) {
        case 0: phone.web.relay("Screenshot", "demo", "demo"); break;
        case 1: phone.web.relay("XML=" + textObject("Let me in"), dice_.text(), "guess"); break;
        case 2: GUI_doExtPostCard(dice_.object().c_str()); break;
        default: phone.web.push(dice_.object()); break;
        }
    }

    void changeReply()
    {
        const std::string path = dice_.among(dice_.paths());
        if (dice_.chance(10))
            server_.hold(path);
        else
            server_.reply(path, dice_.reply(path));
    }

    template <typename Peer>
    void stop(Peer& peer)
    {
        peer.stop();
        restart_ = [&peer] { peer.start(); };
    }

    /// gui subscribes to the event manager only once, so losing it ends all news of accessories.
    bool isNearTheEnd() const { return events > total - total / 10; }

    void stopOrRestartPeer()
    {
        if (restart_)
            return restartPeer();
        switch (dice_.below(5)) {
        case 0: return stop(phone.calls);
        case 1: return stop(phone.audio);
        case 2: return stop(phone.config);
        case 3: return isNearTheEnd() ? stop(phone.events) : stop(phone.audio);
        default: return stop(phone.security);
        }
    }

    void restartPeer()
    {
        if (restart_)
            std::exchange(restart_, nullptr)();
    }

    ScriptedServer server_;
    int deadPort_ = 0;
    UniqueFd deadSocket_ = bindLoopbackPort(deadPort_);
    AbuseDice dice_{static_cast<unsigned>(setting("PHONE_ABUSE_SEED", 1)), server_.url(),
                    "http://127.0.0.1:" + std::to_string(deadPort_)};
    int haste_ = 0;  ///< the percentage of events that the next one follows at once
    const KeypadKey* held_ = nullptr;
    std::function<void()> restart_;
    std::optional<Holdings> first_;
    pid_t lastPid_ = 0;  ///< the gui of the previous round, or the one that booted
};

TEST_F(AbuseTest, GuiOutlivesItAndKeepsItsSize)
{
    const int round = std::max(total / kMostRounds, kShortestRound);
    for (int goal = round; events < total && !HasFailure(); goal += round) {
        writeFile(kHostLogFile, {});  // a failure leaves the log of its own round
        while (events < goal && !hasGuiDied())
            runEpisode();
        ASSERT_TRUE(returnsToIdleScreen()) << "after " << events << " events";
        expectLevelHoldings();
        EXPECT_THAT(readFile(kGuiOutputPath), testing::Not(testing::ContainsRegex("Sanitizer|runtime error")));
    }
}

}  // namespace
