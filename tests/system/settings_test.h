// What the system tests of the settings share.
#pragma once

#include "tests/support/phone_test.h"

#include <csignal>

class SettingsTest : public PhoneTest {
protected:
    using Path = std::vector<std::string_view>;

    /// Opens the settings from the idle screen and picks one line after the other.
    void openSettings(const Path& path = {})
    {
        if (phone.init.guiPid() == 0)
            boot();
        press("down");
        for (const std::string_view line : path)
            pick(line);
    }

    /// Opens the menu of a network profile from the main menu.
    void openProfile(std::string_view name)
    {
        pick("Network Profiles");
        highlight(name);
        pressSoftKey("Change");
    }

    /// Keys the sequence that locks and unlocks.
    void toggleLock() { type("*#*"); }

    /// Picks an option of the list that a line opens, and leaves the list by a soft key.
    void choose(std::string_view line, std::string_view option, std::string_view softKey = "Save")
    {
        pick(line);
        pick(option);
        pressSoftKey(softKey);
    }

    /// Opens a line's input, deletes some characters, taps keys and submits. In an address, '*' is the dot; in a text,
    /// the keys 2 to 9 give the letters a, d, g, j, m, p, t and w.
    void enter(std::string_view line, std::string_view keys, int deletions = 0)
    {
        pick(line);
        submit(keys, deletions);
    }

    void submit(std::string_view keys, int deletions = 0)
    {
        for (int i = 0; i < deletions; ++i)
            press("soft1");
        type(keys);
        pressSoftKey("Submit");
    }

    CfgSegment saved() { return phone.config.read(); }

    bool announced(ConfigEventId event) { return receives(phone.config.changes, &CfgChange::event, event); }

    /// Whether gui asks the init process for a restart of some kind, and comes up again.
    bool restartsFor(InitEvent event)
    {
        return receives(phone.init.commands, &InitCmd::event, event) &&
               receives(phone.init.exits, &InitProcess::Exit::asked, true) &&
               waitFor([&] { return std::ranges::count(phone.init.signals(), SIGCONT) > 1; }) && showsIdleScreen();
    }

    /// Whether the settings that the user can edit are what they were.
    bool isUnchangedSince(const CfgSegment& before)
    {
        CfgSegment now = saved();
        now.status = before.status;
        return bytesOf(now) == bytesOf(before);
    }
};
