// The adapter as Linux shows any wireless interface: wireless-extension ioctls, ethtool and the sysfs counters.
// Counters that these interfaces do not offer read as 0, and all traffic counts towards the first transmit queue.
#include "platform/wlan_adapter.h"

#include "base/scope.h"
#include "base/text.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <linux/wireless.h>

namespace {

using Bytes = std::span<const std::uint8_t>;

template <typename Request>
bool ask(const char* interfaceName, unsigned long command, Request& request)
{
    // Both kinds of request begin with the interface's name.
    fillField({reinterpret_cast<char*>(&request), IFNAMSIZ}, textView(interfaceName));
    const UniqueFd fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    return fd && ioctl(fd.get(), command, &request) == 0;
}

/// Asks for an answer that the driver writes into a buffer. Returns its length.
std::optional<std::size_t> askInto(const char* interfaceName, unsigned long command, void* buffer, std::uint16_t size)
{
    iwreq request = {};
    request.u.data.pointer = buffer;
    request.u.data.length = size;
    if (!ask(interfaceName, command, request))
        return std::nullopt;
    return std::min(request.u.data.length, size);
}

std::optional<iw_statistics> linkQuality(const char* interfaceName)
{
    iw_statistics quality = {};
    return askInto(interfaceName, SIOCGIWSTATS, &quality, sizeof quality) ? std::optional(quality) : std::nullopt;
}

bool readCounter(const char* interfaceName, const char* name, std::uint32_t& value)
{
    char path[128];
    snprintf(path, sizeof path, "/sys/class/net/%s/statistics/%s", interfaceName, name);
    const UniqueFile file(fopen(path, "re"));
    char line[32];
    if (!file || !fgets(line, sizeof line, file.get()))
        return false;
    value = static_cast<std::uint32_t>(parseNumber<std::uint64_t>(trimmed(line)).value_or(0));
    return true;
}

/// Reads the first numbers of a text such as "v4.2.0-31".
void parseVersion(std::string_view text, std::span<std::uint8_t> version)
{
    constexpr std::string_view kDigits = "0123456789";
    for (std::uint8_t& part : version) {
        text = textAfter(text, text.find_first_of(kDigits));
        part = static_cast<std::uint8_t>(leadingNumber(text));
        text = textAfter(text, text.find_first_not_of(kDigits));
    }
}

/// Drivers report either a channel number or a frequency.
std::uint8_t channelOf(const iw_freq& frequency)
{
    constexpr int kMegaExponent = 6;
    constexpr int kChannelSpacingMhz = 5;
    constexpr int kChannel14Mhz = 2484;
    constexpr int kLowBandBaseMhz = 2407;
    constexpr int kHighBandBaseMhz = 5000;
    if (frequency.e == 0 && frequency.m <= UINT8_MAX)
        return static_cast<std::uint8_t>(frequency.m);
    std::int64_t mhz = frequency.m;
    for (int exponent = frequency.e; exponent < kMegaExponent; ++exponent)
        mhz /= 10;
    if (mhz == kChannel14Mhz)
        return 14;
    const int base = mhz < kHighBandBaseMhz ? kLowBandBaseMhz : kHighBandBaseMhz;
    return static_cast<std::uint8_t>((mhz - base) / kChannelSpacingMhz);
}

int dbmOf(const iw_quality& quality)
{
    return static_cast<std::int8_t>(quality.level);
}

/// Drivers that have not joined a network report an address of six equal bytes.
bool isRealAddress(Bytes address)
{
    return std::ranges::adjacent_find(address, std::not_equal_to()) != address.end();
}

/// The record at the start of `bytes`, which need not be aligned; zero where they end early.
template <typename Record>
Record recordAt(Bytes bytes)
{
    Record record = {};
    std::memcpy(&record, bytes.data(), std::min(sizeof record, bytes.size()));
    return record;
}

Bytes bytesAfter(Bytes bytes, std::size_t count)
{
    return bytes.subspan(std::min(count, bytes.size()));
}

/// Takes the channel utilisation from the BSS Load element, when the beacon's elements hold one.
void takeUtilisation(Bytes elements, WlanAccessPoint& accessPoint)
{
    constexpr std::uint8_t kBssLoadElement = 11;
    constexpr std::size_t kHeaderSize = 2;
    constexpr std::size_t kUtilisationOffset = 4;
    for (; elements.size() > kUtilisationOffset; elements = bytesAfter(elements, kHeaderSize + elements[1]))
        if (elements[0] == kBssLoadElement)
            accessPoint.channelUtilisation = elements[kUtilisationOffset];
}

/// One access point of a scan.
struct Cell {
    WlanAccessPoint accessPoint;
    std::string_view ssid;
};

void applyEvent(std::uint16_t command, Bytes event, Cell& cell)
{
    const Bytes value = bytesAfter(event, IW_EV_LCP_LEN);
    const Bytes data = bytesAfter(event, IW_EV_POINT_LEN);
    if (command == SIOCGIWAP)
        std::memcpy(cell.accessPoint.bssid, recordAt<sockaddr>(value).sa_data, sizeof cell.accessPoint.bssid);
    else if (command == SIOCGIWESSID)
        cell.ssid = fieldView({reinterpret_cast<const char*>(data.data()), data.size()});
    else if (command == SIOCGIWFREQ)
        cell.accessPoint.channel = channelOf(recordAt<iw_freq>(value));
    else if (command == IWEVQUAL)
        cell.accessPoint.rssiDbm = dbmOf(recordAt<iw_quality>(value));
    else if (command == IWEVGENIE)
        takeUtilisation(data, cell.accessPoint);
}

/// Takes the first cell off a stream of scan events, in which each cell begins with its address.
Cell takeCell(Bytes& stream)
{
    Cell cell = {};
    for (bool first = true; !stream.empty(); first = false) {
        const auto header = recordAt<iw_event>(stream);
        if (header.cmd == SIOCGIWAP && !first)
            break;
        const bool whole = header.len >= IW_EV_LCP_LEN && header.len <= stream.size();
        if (whole)
            applyEvent(header.cmd, stream.first(header.len), cell);
        stream = whole ? stream.subspan(header.len) : Bytes();
    }
    return cell;
}

/// Calls `visit` with every cell of the driver's latest scan. Returns whether the scan could be read.
template <typename Visit>
bool forEachCell(const char* interfaceName, Visit visit)
{
    const MallocPtr<std::uint8_t> buffer(static_cast<std::uint8_t*>(malloc(UINT16_MAX)));
    const auto length = buffer ? askInto(interfaceName, SIOCGIWSCAN, buffer.get(), UINT16_MAX) : std::nullopt;
    for (Bytes stream(buffer.get(), length.value_or(0)); !stream.empty();)
        visit(takeCell(stream));
    return length.has_value();
}

std::optional<WlanConnection> readConnection(const char* interfaceName)
{
    iwreq request = {};
    if (!ask(interfaceName, SIOCGIWAP, request))
        return std::nullopt;
    WlanConnection connection = {};
    WlanAccessPoint& accessPoint = connection.accessPoint;
    std::memcpy(accessPoint.bssid, request.u.ap_addr.sa_data, sizeof accessPoint.bssid);
    connection.associated = isRealAddress(accessPoint.bssid);
    askInto(interfaceName, SIOCGIWESSID, connection.ssid, sizeof connection.ssid);
    if (ask(interfaceName, SIOCGIWFREQ, request))
        accessPoint.channel = channelOf(request.u.freq);
    if (const auto quality = linkQuality(interfaceName))
        accessPoint.rssiDbm = dbmOf(quality->qual);
    return connection;
}

bool isInUse(const Cell& cell, const WlanConnection& connection)
{
    return std::ranges::equal(cell.accessPoint.bssid, connection.accessPoint.bssid);
}

}  // namespace

int plat_wlanStatistics(const char* interfaceName, WlanStatistics* statistics)
{
    WlanStatistics result = {};
    auto& counters = result.counters;
    if (!readCounter(interfaceName, "rx_packets", counters[WLAN_RX_PACKETS]))
        return -1;
    readCounter(interfaceName, "rx_errors", counters[WLAN_RX_ERRORS]);
    readCounter(interfaceName, "multicast", counters[WLAN_RX_MULTICAST]);
    readCounter(interfaceName, "rx_crc_errors", counters[WLAN_FCS_ERRORS]);
    counters[WLAN_RX_UNICAST] = counters[WLAN_RX_PACKETS] - counters[WLAN_RX_MULTICAST];
    *statistics = result;
    return 0;
}

int plat_wlanTxStatistics(const char* interfaceName, WlanTxStatistics* statistics)
{
    WlanTxStatistics result = {};
    auto& counters = result.counters;
    if (!readCounter(interfaceName, "tx_packets", counters[WLAN_TX_PACKETS][0]))
        return -1;
    readCounter(interfaceName, "tx_errors", counters[WLAN_TX_ERRORS][0]);
    readCounter(interfaceName, "tx_dropped", counters[WLAN_OTHER_FAILURES][0]);
    counters[WLAN_TX_SUCCESSES][0] = counters[WLAN_TX_PACKETS][0];  // The kernel counts only what was sent.
    if (const auto quality = linkQuality(interfaceName))
        counters[WLAN_RETRY_FAILURES][0] = quality->discard.retries;
    *statistics = result;
    return 0;
}

int plat_wlanTxPower(const char* interfaceName, int* dbm)
{
    iwreq request = {};
    if (!ask(interfaceName, SIOCGIWTXPOW, request) || (request.u.txpower.flags & IW_TXPOW_TYPE) != IW_TXPOW_DBM)
        return -1;
    *dbm = request.u.txpower.value;
    return 0;
}

int plat_wlanVersions(const char* interfaceName, WlanVersions* versions)
{
    ethtool_drvinfo driver = {};
    driver.cmd = ETHTOOL_GDRVINFO;
    ifreq request = {};
    request.ifr_data = &driver;
    if (!ask(interfaceName, SIOCETHTOOL, request))
        return -1;
    parseVersion(fieldView(driver.version), versions->driver);
    parseVersion(fieldView(driver.fw_version), versions->firmware);
    return 0;
}

int plat_wlanConnection(const char* interfaceName, WlanConnection* connection)
{
    const auto result = readConnection(interfaceName);
    if (!result)
        return -1;
    *connection = *result;
    forEachCell(interfaceName, [&](const Cell& cell) {
        if (isInUse(cell, *connection))
            connection->accessPoint.channelUtilisation = cell.accessPoint.channelUtilisation;
    });
    return 0;
}

int plat_wlanNeighbours(const char* interfaceName, WlanNeighbours* neighbours)
{
    const auto connection = readConnection(interfaceName);
    WlanNeighbours result = {};
    const auto collect = [&](const Cell& cell) {
        if (result.count < kWlanMaxNeighbours && cell.ssid == fieldView(connection->ssid) &&
            !isInUse(cell, *connection))
            result.entries[result.count++] = cell.accessPoint;
    };
    if (!connection || !forEachCell(interfaceName, collect))
        return -1;
    *neighbours = result;
    return 0;
}
