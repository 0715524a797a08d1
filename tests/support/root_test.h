// The fixture under every test: a private root that is removed, with its System V objects, when the test ends.
//
// sim/root.h gives writeFile, readFile and fileExists on the telephone's paths.
#pragma once

#include "sim/root.h"

#include <chrono>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

using namespace std::chrono_literals;

class RootTest : public testing::Test {
protected:
    /// Ends what the library of this process holds of the root, which the next test does not have.
    ~RootTest() override;

    SimRoot root;
};

/// Everything that the telephone's processes have logged: lines of "identity <priority> text".
std::string logText();

/// The requests that changed a device: lines of "path request words...", in decimal.
std::string deviceJournal();

/// Waits until a condition holds. The limit is generous, since only a failing test reaches it.
[[nodiscard]] bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s);

/// Waits until the log holds a text.
[[nodiscard]] bool waitForLog(std::string_view text);

/// Runs a function in a child process, whose exit status is its result. The child ends with the test.
pid_t forkChild(const std::function<int()>& body);

/// Waits for a child and returns its exit status, or minus the number of the signal that ended it.
int reapChild(pid_t child);

/// Leaves the process only the rights of its user, so that root too is held to a file's permission bits: as a program
/// of another user is to the files this one made. For a child of the test.
bool dropCapabilities();

/// Opens a folder of the telephone to every user, as a shared folder such as /var/tmp is: anyone may add a name, and
/// only its owner may take it away.
void openToEveryone(const std::string& folder);

/// Gives a child of the test the rights of another user, who owns none of the files that the telephone made and may
/// only do what their permission bits let everyone do.
bool becomeAnotherUser();

/// The permission bits of a file of the telephone; -1 when it is missing.
int fileMode(const std::string& path);

/// Puts a symbolic link at a path of the telephone, in place of what was there, that points to another of its paths:
/// what any process that may write to a shared folder can do.
void linkPath(const std::string& link, const std::string& target);

/// Gives the process a file-creation mask for as long as it lives, as a program may have been started with any.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : saved_(umask(mask)) {}
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;
    ~UmaskScope() { umask(saved_); }

private:
    mode_t saved_;
};
