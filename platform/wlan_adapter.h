// What the WLAN adapter knows about its link: counters, versions, the access point in use and its neighbours.
//
// On the telephone the values come from the wireless driver; on a host they come from a record file that the simulator
// writes. Every function returns 0, or -1 with its record left alone.
#pragma once

#include <cstdint>

/// Counters of reception and of joining the network, in the order in which the statistics page lists them.
enum WlanLinkCounter {
    WLAN_RX_PACKETS,
    WLAN_RX_ERRORS,
    WLAN_RX_UNICAST,
    WLAN_RX_MULTICAST,
    WLAN_RX_BROADCAST,
    WLAN_FCS_ERRORS,
    WLAN_RX_BEACONS,
    WLAN_ASSOCIATIONS_REJECTED,
    WLAN_ASSOCIATIONS_TIMED_OUT,
    WLAN_AUTHENTICATIONS_REJECTED,
    WLAN_AUTHENTICATIONS_TIMED_OUT,
    WLAN_LINK_COUNTERS
};

/// Counters of one transmit queue, in the order in which the statistics page lists them.
enum WlanTxCounter {
    WLAN_TX_PACKETS,
    WLAN_TX_ERRORS,
    WLAN_TX_UNICAST,
    WLAN_TX_MULTICAST,
    WLAN_TX_BROADCAST,
    WLAN_RTS_FAILURES,
    WLAN_ACK_FAILURES,
    WLAN_RETRIES,
    WLAN_MULTIPLE_RETRIES,
    WLAN_RETRY_FAILURES,
    WLAN_AGED_PACKETS,
    WLAN_OTHER_FAILURES,
    WLAN_TX_SUCCESSES,
    WLAN_MAX_CONSECUTIVE_FAILURES,
    WLAN_TX_COUNTERS
};

constexpr int kWlanTxQueues = 2;
constexpr int kWlanMaxNeighbours = 16;

struct WlanStatistics {
    std::uint32_t counters[WLAN_LINK_COUNTERS];
};

struct WlanTxStatistics {
    std::uint32_t counters[WLAN_TX_COUNTERS][kWlanTxQueues];
};

struct WlanVersions {
    std::uint8_t driver[4];
    std::uint8_t firmware[4];
};

struct WlanAccessPoint {
    std::uint8_t bssid[6];
    std::uint8_t channel;
    std::uint8_t channelUtilisation;  ///< The share of time that the channel is busy, 0 to 255.
    std::int32_t rssiDbm;
};

/// The network that the adapter has joined.
struct WlanConnection {
    std::int32_t associated;  ///< When 0, the other fields mean nothing.
    char ssid[32];            ///< Not terminated when full.
    WlanAccessPoint accessPoint;
};

/// The other access points of that network that the adapter has heard.
struct WlanNeighbours {
    std::uint32_t count;  ///< At most kWlanMaxNeighbours.
    WlanAccessPoint entries[kWlanMaxNeighbours];
};

#pragma GCC visibility push(default)
extern "C" {

/// Reads the reception and association counters.
int plat_wlanStatistics(const char* interfaceName, WlanStatistics* statistics);

/// Reads the counters of the transmit queues.
int plat_wlanTxStatistics(const char* interfaceName, WlanTxStatistics* statistics);

/// Reads the transmit power.
int plat_wlanTxPower(const char* interfaceName, int* dbm);

/// Reads the versions of the driver and of the radio's firmware.
int plat_wlanVersions(const char* interfaceName, WlanVersions* versions);

/// Reads the state of the connection and the access point in use.
int plat_wlanConnection(const char* interfaceName, WlanConnection* connection);

/// Reads the neighbours from the driver's latest scan; starts no scan.
int plat_wlanNeighbours(const char* interfaceName, WlanNeighbours* neighbours);
}
#pragma GCC visibility pop
