// Stands in for the network daemons: the internet daemon's queue, and /sbin/arping.
#pragma once

#include "sim/worker.h"

class NetworkDaemon {
public:
    /// The one address that another host answers for.
    static constexpr const char* kTakenAddress = "192.0.2.99";

    NetworkDaemon();

    /// The command words received so far.
    Journal<int> commands;

private:
    void step();

    int queue_;
    Worker worker_;
};
