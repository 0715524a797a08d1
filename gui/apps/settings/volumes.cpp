#include "gui/apps/settings/volumes.h"

#include "gui/apps/settings/settings_cache.h"
#include "gui/locale/phrase_text.h"
#include "lib5183/audio.h"

#include <algorithm>

namespace {

struct VolumePath {
    int path;
    std::string_view name;
    Phrase title;
    const char* picture;
    int maximum;
    std::uint16_t GlobalModeSettings::*volume;
};

constexpr VolumePath kPaths[] = {
    {AUD_VOLUME_RINGER, "ring", Phrase::Ring, "middle_ringer_volume.png", CFG_MAX_VOLUME,
     &GlobalModeSettings::ringVolume},
    {AUD_VOLUME_HANDSET, "handset", Phrase::Handset, "middle_receiver_volume.png", CFG_MAX_VOLUME,
     &GlobalModeSettings::handsetVolume},
    {AUD_VOLUME_HEADSET, "headset", Phrase::Headset, "middle_headset_volume.png", CFG_MAX_VOLUME,
     &GlobalModeSettings::headsetVolume},
    {AUD_VOLUME_SPEAKER, "speaker", Phrase::Speaker, "middle_speaker_volume.png", CFG_MAX_VOLUME,
     &GlobalModeSettings::speakerVolume},
    {AUD_VOLUME_DOCK_RING, "docring", Phrase::DockingRing, "middle_docring_volume.png", CFG_MAX_DOCK_VOLUME,
     &GlobalModeSettings::dockRingVolume},
    {AUD_VOLUME_DOCK_SPEAKER, "docspk", Phrase::DockingSpeaker, "middle_docspeaker_volume.png", CFG_MAX_DOCK_VOLUME,
     &GlobalModeSettings::dockSpeakerVolume},
};

/// The row of a path; the ringer's for an unknown one.
const VolumePath& rowOf(int path)
{
    const auto* row = std::ranges::find(kPaths, path, &VolumePath::path);
    return row != std::end(kPaths) ? *row : kPaths[0];
}

}  // namespace

std::optional<int> SET_findVolumePath(std::string_view name)
{
    const auto* row = std::ranges::find(kPaths, name, &VolumePath::name);
    return row != std::end(kPaths) ? std::optional(row->path) : std::nullopt;
}

const char* SET_audioPathName(int path)
{
    return rowOf(path).picture;
}

std::string SET_volumeTitle(int path)
{
    return LOC_phrase(rowOf(path).title);
}

int SET_maxVolume(int path)
{
    return rowOf(path).maximum;
}

std::string SET_volumeLevelText(int path, int volume)
{
    if (path != AUD_VOLUME_DOCK_RING)
        return LOC_phrase(Phrase::Level, volume + 1);
    return volume == 0 ? LOC_phrase(Phrase::Silent) : LOC_phrase(Phrase::Level, volume);
}

int SET_cachedVolume(int path)
{
    const VolumePath& row = rowOf(path);
    return std::min<int>(SET_cache().mode.*row.volume, row.maximum);
}

void SET_setCachedVolume(int path, int volume)
{
    if (const VolumePath& row = rowOf(path); row.path == path)
        SET_changeCache([&](SettingsCache& cache) { cache.mode.*row.volume = static_cast<std::uint16_t>(volume); });
}

void SET_setPathVolume(int path, int volume)
{
    SET_setCachedVolume(path, volume);
    AUD_setVolume(path, volume);
}
