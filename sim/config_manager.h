// Stands in for the configuration manager: owns the configuration segment and keeps it across restarts.
#pragma once

#include "lib5183/config_manager.h"
#include "lib5183/config_segment.h"
#include "sim/factory_settings.h"
#include "sim/worker.h"

#include <string>

class ConfigManager {
public:
    /// `baseUrl` is the address of the simulator's web server. The chosen URLs replace those kept in the root, and
    /// those that a factory reset restores.
    explicit ConfigManager(std::string baseUrl, SimUrlChoices urls = {});
    ~ConfigManager();

    /// Open and close the manager's socket; the segment stays.
    void start();
    void stop();

    /// The whole configuration as it is now.
    CfgSegment read();

    /// Changes the configuration behind the telephone's back, as an administrator's download would.
    void edit(const std::function<void(CfgSegment&)>& change);

    /// The change messages received, and the CfgResetKind of each reset.
    Journal<CfgChange> changes;
    Journal<int> resets;

private:
    void step();
    bool serve(int client);
    void reset(int kind);
    void save();

    std::string baseUrl_;
    SimUrlChoices urls_;
    CfgSegment* segment_ = nullptr;
    int locks_ = -1;
    std::mutex mutex_;  // says to the thread sanitizer what the semaphores say to other processes
    UniqueFd listener_;
    std::vector<UniqueFd> clients_;
    Worker worker_;
};
