// The program's own copy of the configuration records that it shows, so that screens do not go to the configuration
// segment for every value. It is loaded at start and whenever the settings application opens, not on change events.
//
// Only the thread that owns the screen changes the cache, so that thread reads it without a lock.
#pragma once

#include "lib5183/config.h"

#include <mutex>
#include <string>

struct SettingsCache {
    NetworkSettings liveNetwork;  ///< The addressing that the WLAN interface has now.
    TMLXSettings signalling;
    UISettings ui;
    URLSettings urls;
    GlobalModeSettings mode;
    MfgInfo manufacturing;
    StatusInfo status;
    NetworkProfile networkProfile;
    USBSettings usb;
    MiscSettings misc;
    WlanProfile wlanProfile;  ///< The WLAN profile being edited.
    int shownProfile;         ///< The index, 0 to 3, of the profile whose screens are open.
};

/// The cache, locked for as long as this object lives; usually one statement: `SET_lockCache()->mode.x = 1`.
struct LockedSettingsCache {
    std::unique_lock<std::recursive_mutex> lock;
    SettingsCache* cache;

    SettingsCache* operator->() const { return cache; }
};

/// The cache, for reading on the thread that owns the screen.
const SettingsCache& SET_cache();

/// The cache, for changing it on the thread that owns the screen and for reading it on any other.
LockedSettingsCache SET_lockCache();

/// Reads every record again. A record that cannot be read keeps what it held.
void SET_loadSettingsCache();

/// Reads the global mode settings again, which drops unsaved changes.
void SET_reloadModeSettings();

/// Writes the cached global mode settings to the configuration.
void SET_saveModeSettings();

enum class UrlSetting { Services, Directories, Authentication };

/// One of the cached URLs; empty when it is not configured. Safe on any thread.
std::string SET_getUrlSetting(UrlSetting which);

/// The cached services URL.
std::string SET_getServicesUrl();

/// The cached directories URL.
std::string SET_getDirectoriesUrl();
