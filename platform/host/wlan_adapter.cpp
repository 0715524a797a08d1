/*
 * Answers queries about the WLAN adapter from a record file under the simulated telephone's root.
 * Each query names one member of the record, and readPart reads the whole file afresh and copies
 * that member out. Nothing is kept between calls, and the interface name is ignored.
 */
#include "platform/wlan_adapter.h"

#include "base/scope.h"
#include "platform/host/wlan_record_file.h"
#include "platform/platform.h"

#include <algorithm>

namespace {

template <typename Part>
int readPart(Part WlanRecordFile::*part, Part* out)
{
    const UniqueFd fd(open(plat_path(kWlanRecordPath).text, O_RDONLY | O_CLOEXEC));
    WlanRecordFile file;
    // A missing or short file fails the query and leaves the caller's output untouched.
    if (!fd || read(fd.get(), &file, sizeof file) != sizeof file)
        return -1;
    // Limits the count from the file to what the format allows, before a caller can loop by it.
    file.neighbours.count = std::min<std::uint32_t>(file.neighbours.count, kWlanMaxNeighbours);
    *out = file.*part;
    return 0;
}

}  // namespace

int plat_wlanStatistics(const char*, WlanStatistics* statistics)
{
    return readPart(&WlanRecordFile::statistics, statistics);
}

int plat_wlanTxStatistics(const char*, WlanTxStatistics* statistics)
{
    return readPart(&WlanRecordFile::txStatistics, statistics);
}

int plat_wlanTxPower(const char*, int* dbm)
{
    return readPart(&WlanRecordFile::txPowerDbm, dbm);
}

int plat_wlanVersions(const char*, WlanVersions* versions)
{
    return readPart(&WlanRecordFile::versions, versions);
}

int plat_wlanConnection(const char*, WlanConnection* connection)
{
    return readPart(&WlanRecordFile::connection, connection);
}

int plat_wlanNeighbours(const char*, WlanNeighbours* neighbours)
{
    return readPart(&WlanRecordFile::neighbours, neighbours);
}
