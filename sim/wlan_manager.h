// Stands in for the WLAN manager: keeps the signal strength and the adapter's records fresh.
#pragma once

#include "sim/worker.h"

class WlanManager {
public:
    /// The signal when no network is in reach; otherwise it has 0 to kFullSignal bars.
    static constexpr int kNoSignal = 5, kFullSignal = 4;

    WlanManager();

    void setSignal(int bars);
    int signal() const { return bars_; }

private:
    void step();

    std::atomic<int> bars_ = kFullSignal;
    std::int64_t nextRecordsMs_ = 0;
    Worker worker_;
};

/// Answers a WlanMgrRequest. Both statistics records stay zero, since nothing here looks inside them.
void SIM_answerWlanRequest(int request);
