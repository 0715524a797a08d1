// Checks of configuration records, which the setters of the first build run before they store a change.
//
// A validator stops at the first field that breaks its rule and leaves that field's number in cfg_errno.
#pragma once

#include "lib5183/config_records.h"

#include <array>
#include <atomic>

constexpr int kConfigErrorCount = 131;

/// The name of each field, by error number.
extern const std::array<const char*, kConfigErrorCount> cfg_errs;

/// The error number of the last validation that failed.
extern std::atomic<int> cfg_errno;

/// Each tells whether a record is valid.
bool validate_misc_settings(const MiscSettings& misc);
bool validate_wlan_profile(const WlanProfile& wlan);
bool validate_gwlan_settings(const GlobalWlanConfig& global);
bool validate_network_profile(const NetworkProfile& network);
bool validate_usb_settings(const USBSettings& usb);
bool validate_gmode_settings(const GlobalModeSettings& mode);
bool validate_syslog_settings(const SyslogSettings& log);
bool validate_tmlx_settings(const TMLXSettings& tmlx);
bool validate_ui_settings(const UISettings& ui);
bool validate_url_settings(const URLSettings& urls);
bool validate_security_settings(const SecuritySettings& security);
