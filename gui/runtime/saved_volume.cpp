#include "gui/runtime/saved_volume.h"

#include "lib5183/audio.h"

#include <mutex>
#include <optional>
#include <utility>

namespace {

struct SavedVolume {
    int path;
    int volume;
};

std::mutex savedVolumeLock;
std::optional<SavedVolume> savedVolume;

}  // namespace

void GUI_saveVolume(int path)
{
    const std::lock_guard lock(savedVolumeLock);
    const int volume = AUD_getVolume(path);
    savedVolume = volume < 0 ? std::nullopt : std::optional(SavedVolume{path, volume});
}

void GUI_restoreVolume()
{
    const std::lock_guard lock(savedVolumeLock);
    if (const auto saved = std::exchange(savedVolume, std::nullopt))
        AUD_setVolume(saved->path, saved->volume);
}
