#include "gui/apps/settings/settings_cache.h"

#include "base/text.h"
#include "gui/app_hooks.h"
#include "lib5183/config_files.h"

#include <mutex>

namespace {

SettingsCache cache;
std::recursive_mutex cacheMutex;

}  // namespace

const SettingsCache& SET_cache()
{
    return cache;
}

void settings_cache::runLocked(void (*work)(void* context, SettingsCache& cache), void* context)
{
    const std::lock_guard lock(cacheMutex);
    work(context, cache);
}

void SET_loadSettingsCache()
{
    const std::lock_guard lock(cacheMutex);
    if (NetworkSettings live; getNetworkSettings(&live) == 0)
        cache.liveNetwork = live;
    getTMLXSettings(&cache.signalling);
    getUISettings(&cache.ui);
    getURLSettings(&cache.urls);
    getGlobalModeSettings(&cache.mode);
    getMfgInfo(&cache.manufacturing);
    getStatusInfo(&cache.status);
    getNetworkProfile(&cache.networkProfile, cache.status.selectedProfile);
    getUSBSettings(&cache.usb);
    getMiscSettings(&cache.misc);
}

void SET_initSettingsCache()
{
    SET_loadSettingsCache();
    RING_loadRingLists();
    SET_setBrightness(SET_getBrightness());
}

GlobalModeSettings SET_globalModeSnapshot()
{
    return SET_readCache([](const SettingsCache& locked) { return locked.mode; });
}

void SET_reloadModeSettings()
{
    SET_changeCache([](SettingsCache& locked) { getGlobalModeSettings(&locked.mode); });
}

void SET_saveModeSettings()
{
    const GlobalModeSettings mode = SET_globalModeSnapshot();
    setGlobalModeSettings(&mode);
}

std::string SET_getUrlSetting(UrlSetting which)
{
    const std::lock_guard lock(cacheMutex);
    switch (which) {
    case UrlSetting::Services: return std::string(fieldView(cache.urls.services));
    case UrlSetting::Directories: return std::string(fieldView(cache.urls.directories));
    case UrlSetting::Authentication: return std::string(fieldView(cache.urls.authentication));
    }
    return {};
}

std::string SET_getServicesUrl()
{
    return SET_getUrlSetting(UrlSetting::Services);
}

std::string SET_getDirectoriesUrl()
{
    return SET_getUrlSetting(UrlSetting::Directories);
}

std::string SET_getAuthenticationUrl()
{
    return SET_getUrlSetting(UrlSetting::Authentication);
}

int SET_getServicesTos()
{
    return SET_readCache([](const SettingsCache& locked) { return locked.signalling.dscpServices; });
}
