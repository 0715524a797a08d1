// The imagined Windows computer behind windows.h. Tests arrange it, run a tool, and look at what became of it.
#pragma once

#include "windows/host/windows.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct HostHandle {
    std::string name;
    DWORD access = 0;
    int timesClosed = 0;
};

struct HostService {
    DWORD state = SERVICE_RUNNING;
    std::int64_t changeMs = 0;  ///< how long a start or a stop takes
    std::string displayName = {};
    std::vector<std::string> dependents = {};
    std::int64_t changedAtMs = 0;
};

struct HostMachine {
    bool is9x = false;
    std::int64_t nowMs = 0;  ///< moved by Sleep alone
    DWORD lastError = ERROR_SUCCESS;
    std::set<std::string> refusedCalls;  ///< functions that fail with ERROR_ACCESS_DENIED

    std::set<std::string> files, directories;  ///< full paths; the working directory is C:\work
    std::map<std::string, std::string> shortNames;
    std::string windowsDirectory;  ///< a path of the real machine, where wininit.ini is really written
    std::string systemDirectory = R"(C:\WINDOWS\system32)";
    std::vector<std::string> renameSection;
    std::optional<std::string> pendingValue;

    std::map<std::string, std::map<std::string, FARPROC>> libraries;  ///< by the name that loads each
    std::map<std::string, HostService> services;

    std::deque<HostHandle> handles;  ///< every one that was ever opened
    int blocksInUse = 0;
};

extern HostMachine hostMachine;

/// Whether a function is to fail, in which case the last error is set.
bool host_refuses(const char* function);

HostHandle* host_openHandle(std::string name, DWORD access = 0);

/// Copies a text if it fits. Returns its length, or else the size that it needs, as Win32 does.
DWORD host_copyOut(const std::string& text, char* out, DWORD size);
