// The file that stands in for the WLAN adapter on a host. The simulator writes it, the host platform layer reads it.
#pragma once

#include "platform/wlan_adapter.h"

#include <cstddef>

/// The file's path on the simulated telephone.
constexpr const char* kWlanRecordPath = "/var/tmp/wlan-adapter";

/// The whole file.
struct WlanRecordFile {
    WlanStatistics statistics;
    WlanTxStatistics txStatistics;
    std::int32_t txPowerDbm;
    WlanVersions versions;
    WlanConnection connection;
    WlanNeighbours neighbours;
};
static_assert(sizeof(WlanRecordFile) == 412 && offsetof(WlanRecordFile, connection) == 168);
