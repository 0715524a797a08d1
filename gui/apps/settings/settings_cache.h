// The program's own copy of the configuration records that it shows, so that screens do not go to the configuration
// segment for every value. It is loaded at start and whenever the settings application opens, not on change events.
//
// Only the thread that owns the screen changes the cache, so that thread reads it without a lock. It changes it, and
// the other threads read it, under the cache's lock, and only through functions that take the work to be done there.
#pragma once

#include "lib5183/config.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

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

/// The cache, for reading on the thread that owns the screen.
const SettingsCache& SET_cache();

namespace settings_cache {

/// Calls `work` with `context` and the cache, under the cache's lock. Use SET_changeCache and SET_readCache.
void runLocked(void (*work)(void* context, SettingsCache& cache), void* context);

/// The records of the cache: fixed layouts of numbers and character arrays, which point nowhere.
template <typename T>
inline constexpr bool kIsRecord =
    std::is_same_v<T, NetworkSettings> || std::is_same_v<T, TMLXSettings> || std::is_same_v<T, UISettings> ||
    std::is_same_v<T, URLSettings> || std::is_same_v<T, GlobalModeSettings> || std::is_same_v<T, MfgInfo> ||
    std::is_same_v<T, StatusInfo> || std::is_same_v<T, NetworkProfile> || std::is_same_v<T, USBSettings> ||
    std::is_same_v<T, MiscSettings> || std::is_same_v<T, WlanProfile>;

/// Whether a result may leave the lock: a value that holds nothing that points anywhere, and so nothing that points
/// into the cache. Views, pointers, references and any other type are refused.
template <typename T>
inline constexpr bool kIsCopy = std::is_void_v<T> || std::is_arithmetic_v<T> || std::is_enum_v<T> || kIsRecord<T>;
template <>
inline constexpr bool kIsCopy<std::string> = true;
template <typename First, typename Second>
inline constexpr bool kIsCopy<std::pair<First, Second>> = kIsCopy<First>&& kIsCopy<Second>;
template <typename... Members>
inline constexpr bool kIsCopy<std::tuple<Members...>> = (kIsCopy<Members> && ...);
template <typename T>
inline constexpr bool kIsCopy<std::optional<T>> = kIsCopy<T>;
template <typename T, std::size_t Size>
inline constexpr bool kIsCopy<std::array<T, Size>> = kIsCopy<T>;

template <typename Work>
auto locked(Work& work)
{
    using Result = std::invoke_result_t<Work&, SettingsCache&>;
    static_assert(kIsCopy<Result>, "nothing that points into the settings cache may outlive its lock");
    if constexpr (std::is_void_v<Result>) {
        runLocked([](void* context, SettingsCache& cache) { (*static_cast<Work*>(context))(cache); }, &work);
    } else {
        struct Call {
            Work* work;
            std::optional<Result> result;
        } call = {&work, std::nullopt};
        runLocked(
            [](void* context, SettingsCache& cache) {
                Call& running = *static_cast<Call*>(context);
                running.result.emplace((*running.work)(cache));
            },
            &call);
        return std::move(*call.result);
    }
}

}  // namespace settings_cache

/// Changes the cache under its lock: `change` gets the cache, and what it returns is returned. Only the thread that
/// owns the screen changes the cache. The lock is recursive, so `change` may call what takes it too.
template <typename Change>
auto SET_changeCache(Change&& change)
{
    return settings_cache::locked(change);
}

/// Reads the cache under its lock, which threads other than the screen's owner must do: `read` gets the cache, and
/// what it returns is returned.
template <typename Read>
auto SET_readCache(Read&& read)
{
    auto reading = [&read](const SettingsCache& cache) -> decltype(auto) { return read(cache); };
    return settings_cache::locked(reading);
}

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
