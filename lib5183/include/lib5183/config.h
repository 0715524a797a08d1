// Reading and writing the configuration, a whole section at a time.
//
// Any thread may call. The segment is attached on first use. Unless a function says otherwise it returns 1, or 0 when
// the segment or its lock cannot be had; a failed getter leaves its output alone. A setter that changes a section tells
// the configuration manager. Validation is advisory: a bad field is logged and the record is stored all the same.
#pragma once

#include "lib5183/config_records.h"

LIB5183_BEGIN_DECLS

/// WLAN profile 0 to 3; any other index means the selected one. With none selected nothing is copied.
int getWlanProfile(WlanProfile* out, int index);
/// The selected WLAN profile; with none selected nothing is copied.
int getSelectedWlanProfile(WlanProfile* out);
/// Network profile 0 to 3; any other index means the selected one. With none selected nothing is copied.
int getNetworkProfile(NetworkProfile* out, int index);
/// The selected network profile; with none selected nothing is copied.
int getSelectedNetworkProfile(NetworkProfile* out);

/// Each copies its section.
int getTMLXSettings(TMLXSettings* out);
int getMiscSettings(MiscSettings* out);
int getSyslogSettings(SyslogSettings* out);
int getUISettings(UISettings* out);
int getURLSettings(URLSettings* out);
int getSecuritySettings(SecuritySettings* out);
int getGlobalWlanConfig(GlobalWlanConfig* out);
int getStatusInfo(StatusInfo* out);

/// The USB section. Under DHCP the address and mask are the interface's live ones; 0 when those cannot be read.
int getUSBSettings(USBSettings* out);
/// The user's preferences, with any volume that is out of range replaced by the middle of its range.
int getGlobalModeSettings(GlobalModeSettings* out);

/// The manufacturing data.
int getMfgInfo(MfgInfo* out);
int getMfgVar(MfgVar* out);
/// One MfgElement (6 bytes, a word, or a text of up to 16): 1, 0 when there is no such element, -1 without a segment.
int getMfgInfoElem(int element, void* out);

/// Each stores its section.
int setTMLXSettings(const TMLXSettings* settings);
int setMiscSettings(const MiscSettings* settings);
int setUISettings(const UISettings* settings);
int setURLSettings(const URLSettings* settings);
int setSecuritySettings(const SecuritySettings* settings);
int setUSBSettings(const USBSettings* settings);
int setGlobalModeSettings(const GlobalModeSettings* settings);
int setGlobalWlanConfig(const GlobalWlanConfig* settings);
/// Stores the syslog section, and its file too.
int setSyslogSettings(const SyslogSettings* settings);

/// Each stores profile 0 to 3; 0 for any other index.
int setWlanProfile(const WlanProfile* profile, unsigned index);
int setNetworkProfile(const NetworkProfile* profile, unsigned index);
/// Each stores the selected profile; 0 when none is selected.
int setSelectedWlanProfile(const WlanProfile* profile);
int setSelectedNetworkProfile(const NetworkProfile* profile);

/// Detaches the segment; the next call attaches it again. No other thread may be using the configuration.
int cleanup(void);

LIB5183_END_DECLS
