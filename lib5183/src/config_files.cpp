// The files that hold exactly one configuration record each.
#include "lib5183/config_files.h"

#include "base/scope.h"
#include "lib5183/config.h"
#include "lib5183/src/config_channel.h"
#include "platform/platform.h"

#include <cstring>
#include <syslog.h>

namespace {

constexpr mode_t kFileMode = 0644;

struct NetworkPath {
    char text[128];

    explicit NetworkPath(const char* interface)
    {
        snprintf(text, sizeof text, "%s/%s.cfg", CFG_NETWORK_DIRECTORY, interface);
    }
};

/// Whether a read or write moved a whole record; logs why not.
bool isWhole(ssize_t moved, std::size_t size, const char* caller, const char* path)
{
    if (moved < 0)
        plat_log(LOG_ERR, "%s(%s):%m", caller, path);
    else if (static_cast<std::size_t>(moved) != size)
        plat_log(LOG_ERR, "%s has incomplete data", path);
    return moved == static_cast<ssize_t>(size);
}

int readRecord(const char* caller, const char* path, void* out, std::size_t size)
{
    const UniqueFd file(plat_open(path, O_RDONLY));
    if (!file)
        plat_log(LOG_DEBUG, "%s doesn't exist", path);
    else if (isWhole(read(file.get(), out, size), size, caller, path))
        return 0;
    std::memset(out, 0, size);
    return -1;
}

/// Does not truncate, so that a reader never finds less than a record.
int writeRecord(const char* caller, const char* path, const void* record, std::size_t size)
{
    const UniqueFd file(plat_open(path, O_WRONLY | O_CREAT, kFileMode));
    if (!file) {
        plat_log(LOG_DEBUG, "Failed to create the file=%s : %m", path);
        return -1;
    }
    return isWhole(write(file.get(), record, size), size, caller, path) ? 0 : -1;
}

}  // namespace

int readNetworkConfig(NetworkSettings* out, const char* interface)
{
    return readRecord("readNetworkConfig", NetworkPath(interface).text, out, sizeof *out);
}

int writeNetworkConfig(const NetworkSettings* settings, const char* interface)
{
    return writeRecord("writeNetworkSettings", NetworkPath(interface).text, settings, sizeof *settings);
}

int getNetworkSettings(NetworkSettings* out)
{
    return readNetworkConfig(out, CFG_WLAN_INTERFACE);
}

int setNetworkSettings(NetworkSettings* settings)
{
    NetworkSettings current;
    getNetworkSettings(&current);
    NetworkProfile profile = {};
    getSelectedNetworkProfile(&profile);
    if (profile.useStaticTftp == 1) {
        std::memcpy(settings->staticTftpServers, profile.tftpServers, sizeof profile.tftpServers);
        settings->flags |= NETWORK_STATIC_TFTP;
    }
    if (std::memcmp(settings, &current, sizeof current) != 0) {
        writeNetworkConfig(settings, CFG_WLAN_INTERFACE);
        send_event_cfgmgr(CFGMGR_NETWORK_CHANGED, CFG_EVENT_NETWORK_SETTINGS);
    }
    return 1;
}

int readSyslogConfig(SyslogSettings* out)
{
    return readRecord("readSyslogConfig", CFG_SYSLOG_PATH, out, sizeof *out);
}

int writeSyslogConfigToFlash(const SyslogSettings* settings)
{
    return writeRecord("writeSyslogConfigToFlash", CFG_SYSLOG_PATH, settings, sizeof *settings);
}
