/*
 * Builds a whole record file in memory and swaps it for the previous one. One count of the rounds
 * spent associated drives the growing counters, so they stay in step with each other and stand
 * still while no network is in reach. That count has no lock, so calls must not overlap: the WLAN
 * manager makes its first before its worker starts and the rest on that worker.
 */
#include "sim/wlan_records.h"

#include "base/scope.h"
#include "base/text.h"
#include "platform/host/wlan_record_file.h"
#include "platform/platform.h"

#include <string>

namespace {

constexpr const char* kNetworkName = "harbour-voice";
constexpr int kTxPowerDbm = 17;
constexpr WlanVersions kVersions = {.driver = {4, 2, 0, 31}, .firmware = {3, 7, 1, 12}};
constexpr WlanAccessPoint kHome = {{0x02, 0x1a, 0x30, 0x00, 0x4c, 0x10}, 6, 38, 0};
constexpr WlanAccessPoint kNeighbours[] = {
    {{0x02, 0x1a, 0x30, 0x00, 0x4c, 0x2e}, 1, 52, -67},
    {{0x02, 0x1a, 0x30, 0x00, 0x5b, 0x71}, 11, 17, -74},
    {{0x02, 0x1a, 0x30, 0x00, 0x62, 0xa4}, 36, 9, -82},
};

WlanStatistics statisticsAfter(std::uint32_t rounds)
{
    WlanStatistics statistics = {};
    auto& counters = statistics.counters;
    counters[WLAN_RX_UNICAST] = 1840 + 4 * rounds;
    counters[WLAN_RX_MULTICAST] = 96 + rounds / 5;
    counters[WLAN_RX_BROADCAST] = 412 + rounds;
    // Summed from the three above, so it must follow them: after 10 rounds 1880 + 98 + 422 gives
    // 2400.
    counters[WLAN_RX_PACKETS] = counters[WLAN_RX_UNICAST] + counters[WLAN_RX_MULTICAST] + counters[WLAN_RX_BROADCAST];
    counters[WLAN_RX_ERRORS] = 3 + rounds / 200;
    counters[WLAN_FCS_ERRORS] = 21 + rounds / 30;
    counters[WLAN_RX_BEACONS] = 5230 + 10 * rounds;
    counters[WLAN_ASSOCIATIONS_TIMED_OUT] = 1;
    return statistics;
}

WlanTxStatistics txStatisticsAfter(std::uint32_t rounds)
{
    const std::uint32_t sent[kWlanTxQueues] = {1260 + 3 * rounds, 480 + rounds};
    WlanTxStatistics statistics = {};
    auto& counters = statistics.counters;
    for (int queue = 0; queue < kWlanTxQueues; ++queue) {
        counters[WLAN_TX_PACKETS][queue] = sent[queue];
        counters[WLAN_TX_BROADCAST][queue] = sent[queue] / 50;
        // Taken as the remainder, so that both kinds add up to the packets despite rounding: 1260
        // splits into 25 and 1235.
        counters[WLAN_TX_UNICAST][queue] = sent[queue] - sent[queue] / 50;
        counters[WLAN_ACK_FAILURES][queue] = sent[queue] / 40;
        counters[WLAN_RETRIES][queue] = sent[queue] / 60;
        counters[WLAN_MULTIPLE_RETRIES][queue] = sent[queue] / 300;
        counters[WLAN_TX_SUCCESSES][queue] = sent[queue];
        counters[WLAN_MAX_CONSECUTIVE_FAILURES][queue] = 2;
    }
    return statistics;
}

void joinNetwork(WlanRecordFile& file, int rssiDbm)
{
    file.connection.associated = 1;
    fillField(file.connection.ssid, kNetworkName);
    file.connection.accessPoint = kHome;
    // Follows the copy of kHome, which would overwrite it.
    file.connection.accessPoint.rssiDbm = rssiDbm;
    file.neighbours.count = std::size(kNeighbours);
    std::ranges::copy(kNeighbours, file.neighbours.entries);
}

/// Replaces the file in one step, so that a reader never sees half of it.
void publish(const WlanRecordFile& file)
{
    const std::string draft = std::string(kWlanRecordPath) + ".new";
    const UniqueFd fd(open(plat_path(draft.c_str()).text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    // A failed or short write leaves the last complete file in place; the next draft starts empty
    // through O_TRUNC.
    if (fd && write(fd.get(), &file, sizeof file) == sizeof file)
        plat_rename(draft.c_str(), kWlanRecordPath);
}

}  // namespace

void SIM_writeWlanRecords(int rssiDbm, bool associated)
{
    static std::uint32_t roundsOnAir = 0;
    // Zeroed, so without a network the connection and the neighbours stay empty.
    WlanRecordFile file = {};
    file.statistics = statisticsAfter(roundsOnAir);
    file.txStatistics = txStatisticsAfter(roundsOnAir);
    file.txPowerDbm = kTxPowerDbm;
    file.versions = kVersions;
    if (associated) {
        joinNetwork(file, rssiDbm);
        ++roundsOnAir;
    }
    publish(file);
}
