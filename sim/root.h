// The folder that holds one simulated telephone, and the files in it.
//
// A process works in one root at a time: opening it sets PHONE_ROOT, which the programs it starts inherit. All paths
// but the root's own are the telephone's.
#pragma once

#include "base/scope.h"

#include <string>
#include <string_view>

/// Whether a root may be shared. A test shares its root with the simulators that it starts; a simulator shares its
/// root with no other, since each would lay out and release what the other one uses.
enum class RootUse { Shared, Sole };

/// Lays out the telephone's folders, devices and pictures. What an earlier run kept in /etc stays.
class SimRoot {
public:
    /// Without a folder, makes a temporary one that is removed again. For sole use, throws when another process has
    /// the folder for sole use, before anything in it is touched.
    explicit SimRoot(const std::string& folder = {}, RootUse use = RootUse::Shared);
    SimRoot(const SimRoot&) = delete;
    SimRoot& operator=(const SimRoot&) = delete;
    /// Removes the root's System V objects.
    ~SimRoot();

    const std::string& folder() const { return folder_; }

    /// Leaves a temporary folder in place, for a look at its logs.
    void keep() { temporary_ = false; }

    /// Tells a simulator that is refused the root where the telephone that uses it can be reached.
    void announce(const std::string& url);

private:
    std::string folder_;
    bool temporary_;
    UniqueFd claim_;  ///< locked while the root is in sole use
};

/// Replaces a file, making the folders above it.
void writeFile(const std::string& path, std::string_view contents);

/// Replaces a file by a shell script with these commands.
void writeProgram(const std::string& path, const std::string& commands);

/// The contents of a file; empty when it is missing.
std::string readFile(const std::string& path);

bool fileExists(const std::string& path);

/// The bytes of a record, as files and frames hold it.
template <typename Record>
std::string_view bytesOf(const Record& record)
{
    return {reinterpret_cast<const char*>(&record), sizeof record};
}
