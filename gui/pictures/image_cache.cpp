#include "gui/pictures/image_cache.h"

#include "gui/runtime/helpers.h"
#include "platform/platform.h"

#include <array>
#include <syslog.h>

namespace {

constexpr int kIdCount = UINT8_MAX;  // 0 is no id: it would end the text that refers to the picture

struct ImageCache {
    std::recursive_mutex mutex;
    std::array<std::unique_ptr<ImageCacheEntry>, kIdCount + 1> byId;
    ImageCacheEntry* newest = nullptr;
    ImageCacheEntry* oldest = nullptr;
    ImageId nextId = 1;
};

/// Never destroyed: other threads may still be using it while the process exits.
ImageCache& cache()
{
    static auto* const instance = new ImageCache;
    return *instance;
}

ImageId takeNextId()
{
    const ImageId id = cache().nextId;
    cache().nextId = static_cast<ImageId>(id % kIdCount + 1);
    return id;
}

ImageCacheEntry* touch(ImageCacheEntry* entry)
{
    if (entry && entry != cache().newest) {
        IMG_unlink(*entry);
        IMG_linkFirst(*entry);
    }
    return entry;
}

void removeEntry(ImageCacheEntry& entry)
{
    IMG_unlink(entry);
    cache().byId[entry.id].reset();
}

/// The file picture that was used least recently; failing that, the oldest of any kind.
ImageCacheEntry& entryToGiveWay()
{
    for (ImageCacheEntry* entry = cache().oldest; entry; entry = entry->previous) {
        if (entry->origin == ImageOrigin::File)
            return *entry;
    }
    return *cache().oldest;
}

}  // namespace

std::unique_lock<std::recursive_mutex> IMG_lockCache()
{
    return std::unique_lock(cache().mutex);
}

ImageRecord* BMP_GetImageMapByURL(std::string_view name)
{
    return name.empty() ? nullptr : IMG_findByUrl(name).image.get();
}

ImageRecord* IMG_imageById(ImageId id)
{
    const ImageCacheEntry* entry = IMG_find(id);
    return entry ? entry->image.get() : nullptr;
}

ImageCacheEntry* IMG_find(ImageId id)
{
    const auto lock = IMG_lockCache();
    return touch(cache().byId[id].get());
}

ImageCacheEntry* IMG_findCached(std::string_view name)
{
    const std::uint32_t hash = GUI_hashString(name);
    const auto lock = IMG_lockCache();
    ImageCacheEntry* entry = cache().newest;
    while (entry && (entry->hash != hash || entry->name != name))
        entry = entry->next;
    return touch(entry);
}

ImageCacheEntry& IMG_findByUrl(std::string_view name)
{
    ImageCacheEntry* entry = IMG_findCached(name);
    return entry ? *entry : *IMG_find(IMG_addFile(name));
}

ImageId IMG_addFile(std::string_view name)
{
    return IMG_addImage(name, IMG_loadFile(name), ImageOrigin::File).id;
}

ImageCacheEntry& IMG_addImage(std::string_view name, std::unique_ptr<ImageRecord> image, ImageOrigin origin)
{
    auto entry = std::make_unique<ImageCacheEntry>();
    entry->origin = origin;
    entry->hash = GUI_hashString(name);
    entry->name = name;
    entry->image = image ? std::move(image) : IMG_newImage(0, 0);

    const auto lock = IMG_lockCache();
    const ImageId id = entry->id = IMG_newImageId();
    IMG_linkFirst(*entry);
    return *(cache().byId[id] = std::move(entry));
}

ImageId IMG_newImageId()
{
    const auto lock = IMG_lockCache();
    for (int tries = 0; tries < kIdCount; ++tries) {
        const ImageId id = takeNextId();
        if (!cache().byId[id])
            return id;
    }
    plat_log(LOG_ERR, "ImageID run out");
    ImageCacheEntry& unused = entryToGiveWay();
    const ImageId id = unused.id;
    removeEntry(unused);
    return id;
}

void IMG_freeImage(const ImageRecord* image)
{
    const auto lock = IMG_lockCache();
    for (ImageCacheEntry* entry = cache().newest; entry; entry = entry->next) {
        if (entry->image.get() == image)
            return removeEntry(*entry);
    }
}

ImageCacheEntry* IMG_oldestEntry()
{
    const auto lock = IMG_lockCache();
    return cache().oldest;
}

void IMG_unlink(ImageCacheEntry& entry)
{
    const auto lock = IMG_lockCache();
    (entry.previous ? entry.previous->next : cache().newest) = entry.next;
    (entry.next ? entry.next->previous : cache().oldest) = entry.previous;
    entry.next = entry.previous = nullptr;
}

void IMG_linkFirst(ImageCacheEntry& entry)
{
    const auto lock = IMG_lockCache();
    entry.next = cache().newest;
    (entry.next ? entry.next->previous : cache().oldest) = &entry;
    cache().newest = &entry;
}

int IMG_startHook(int argument)
{
    return argument;
}
