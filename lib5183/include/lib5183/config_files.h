// Settings and facts that live outside the configuration segment: in plain files, in flash and in the network.
#pragma once

#include "lib5183/config_records.h"

#define CFG_WLAN_INTERFACE "tiwlan0"
#define CFG_USB_INTERFACE "usb0"
/// Holds "<interface>.cfg", one NetworkSettings each.
#define CFG_NETWORK_DIRECTORY "/etc/dhcpc"
/// One SyslogSettings.
#define CFG_SYSLOG_PATH "/etc/syslog.cfg"
/// Text: a line with the current firmware load's name in square brackets, then lines that describe it.
#define CFG_LOAD_HISTORY_PATH "/etc/loads.hist"
/// Holds the boot loader's version text, which begins with "BL", at CFG_BOOT_VERSION_OFFSET.
#define CFG_BOOT_BLOCK_PATH "/dev/mtdblock/0"
#define CFG_ARPING_PATH "/sbin/arping"
enum { CFG_BOOT_VERSION_OFFSET = 992, CFG_BOOT_VERSION_SIZE = 32, CFG_MAC_TEXT_SIZE = 13 };

LIB5183_BEGIN_DECLS

/// Reads the live addressing of an interface: 0, or -1 and a zeroed record.
int readNetworkConfig(NetworkSettings* out, const char* interface);
/// Writes the live addressing of an interface: 0 or -1.
int writeNetworkConfig(const NetworkSettings* settings, const char* interface);
/// Reads the live addressing of the WLAN interface: 0, or -1 and a zeroed record.
int getNetworkSettings(NetworkSettings* out);
/// Adds the selected profile's static TFTP servers to `settings`; stores and announces it if that is a change.
/// Always 1.
int setNetworkSettings(NetworkSettings* settings);

/// Reads the syslog settings file: 0, or -1 and a zeroed record.
int readSyslogConfig(SyslogSettings* out);
/// Writes the syslog settings file: 0 or -1.
int writeSyslogConfigToFlash(const SyslogSettings* settings);

/// The firmware load's name, with `all` its description lines too. Returns the length written, -1 without room.
int getCurrentLoadInfo(char* out, int size, int all);
/// The boot loader's version: 0, or -1 and a default text when flash holds none.
int getBootLoaderInfo(char* out, int size);
/// The WLAN MAC address as 12 upper-case hexadecimal digits, in CFG_MAC_TEXT_SIZE bytes: 0 or -1.
int getWLANMacAddress(char* out);
/// Non-zero when another host on the interface answers for a dotted address; 0 also when the test cannot be run.
int isThisAddressDuplicate(const char* interface, const char* address);

LIB5183_END_DECLS
