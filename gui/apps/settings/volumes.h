// The six adjustable volumes: their names, pictures and ranges, and their places in the settings cache.
// A path is one of the audio client's volume kinds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The path that a request names ("ring", "handset", ...).
std::optional<int> SET_findVolumePath(std::string_view name);

/// The background picture of a path's volume screen; the ringer's for an unknown path.
const char* SET_audioPathName(int path);

/// The path's name for the user.
std::string SET_volumeTitle(int path);

/// The highest volume of a path.
int SET_maxVolume(int path);

/// A volume as the user reads it: "Level 3", or "Silent" for the docking ringer at 0.
std::string SET_volumeLevelText(int path, int volume);

/// The cached volume of a path, within its range.
int SET_cachedVolume(int path);

/// Changes a volume in the cache only.
void SET_setCachedVolume(int path, int volume);

/// Changes a volume in the cache and in the audio process. The configuration is not written.
void SET_setPathVolume(int path, int volume);
