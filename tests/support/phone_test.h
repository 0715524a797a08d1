// The fixture of the system tests: the real gui on a simulated telephone, worked by its keys and read from its screen.
//
// Arrange `phone` first if need be, then boot(). The checks that return a result wait for what they look for; use them
// with ASSERT_TRUE. A step that cannot be taken ends the test as failed. A failed test leaves its last screen, gui's
// output and the log under screens/ in the build folder. gui must end cleanly when the test does, so a sanitizer's
// report fails the test too. PHONE_GUI_COMMAND names another gui to run; "-b" is added for the second build.
#pragma once

#include "sim/display.h"
#include "sim/phone.h"
#include "tests/support/root_test.h"

class PhoneTest : public RootTest {
protected:
    void TearDown() override;

    /// The command that starts the gui under test.
    static std::vector<std::string> guiCommand();

    /// Starts gui and waits for the idle screen.
    void boot();

    /// Waits until gui and call signalling have nothing left to do at once. Servers and timers are not waited for.
    void settle();

    /// Taps keys, by their names in sim/keypad.cpp and separated by blanks, settling after each.
    void press(std::string_view keys);

    /// Taps the keys for digits, '*' and '#'.
    void type(std::string_view digits);

    /// Holds a key down until a condition holds.
    void holdUntil(std::string_view key, const std::function<bool()>& condition);

    /// Moves the highlight to the first line that holds a text; pick() then selects it.
    void highlight(std::string_view line);
    void pick(std::string_view line);

    /// Waits for a soft key and presses it, through the pop-up menu if need be.
    void pressSoftKey(std::string_view label);

    /// The labels of the current soft keys, as gui tells them to other processes.
    static std::vector<std::string> softKeys();

    /// Whether a text is on the screen, or on the highlighted line, right now.
    static bool isShown(std::string_view text);
    static bool isHighlighted(std::string_view text);

    /// Wait until a text is on the screen, is gone from it, or until the idle screen is back.
    [[nodiscard]] static testing::AssertionResult shows(std::string_view text);
    [[nodiscard]] static testing::AssertionResult stopsShowing(std::string_view text);
    [[nodiscard]] testing::AssertionResult showsIdleScreen();

    /// Waits until a journal has an entry with a member of some value.
    template <typename Entry, typename Member, typename Value>
    [[nodiscard]] static bool receives(const Journal<Entry>& journal, Member member, const Value& value)
    {
        return waitFor([&] { return journal.count(member, value) > 0; });
    }

    /// How many pixels of a screen shot (a 24-bit BMP file) differ from the screen right now; all of them when it is
    /// no screen shot.
    static int pixelsUnlikeTheScreen(const std::string& shot);

    /// Writes the screen, three times as large, to screens/NAME.png in the build folder.
    static void saveScreen(const std::string& name);

    Phone phone;

    /// Set by a test in which gui ends by itself or with a status other than 0.
    bool guiMayFail = false;
};
