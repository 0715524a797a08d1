// The cache of every picture the browser shows, by name for painters and by an eight-bit id for inline codes.
//
// The GUI thread adds and removes entries; the HTTP thread fills in pictures that are being downloaded. Every function
// takes the cache's lock. Hold IMG_lockCache() as well while walking the list, or while using an entry or a picture
// that the other thread may touch. A picture loaded from a file may give way when the ids run out, so keep its id or
// name and not its address.
#pragma once

#include "gui/pictures/image.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

/// Names a cache entry. 0 names none.
using ImageId = std::uint8_t;

/// The state of a download in progress; the cache only keeps it alive.
struct BmpDecoder;

/// Where an entry's picture came from. Only File entries give way by themselves, since they can be loaded again.
enum class ImageOrigin : std::uint8_t { File, Download, Application };

/// One cached picture.
struct ImageCacheEntry {
    ImageId id = 0;
    ImageOrigin origin = ImageOrigin::File;
    std::uint32_t hash = 0;  ///< of the name
    std::string name;
    std::shared_ptr<BmpDecoder> decoder;
    std::unique_ptr<ImageRecord> image;   ///< never null; may be replaced
    ImageCacheEntry* next = nullptr;      ///< used less recently
    ImageCacheEntry* previous = nullptr;  ///< used more recently
};

/// Holds the cache's lock, which nests.
[[nodiscard]] std::unique_lock<std::recursive_mutex> IMG_lockCache();

/// Loads a PNG file of /usr/share/graphics/ (by name) or /var/tmp (by path), past the cache. 0 x 0 on failure.
std::unique_ptr<ImageRecord> IMG_loadFile(std::string_view name);

/// The picture of a name, loaded on first use; null for an empty name.
ImageRecord* BMP_GetImageMapByURL(std::string_view name);

/// The picture of an id, or null.
ImageRecord* IMG_imageById(ImageId id);

/// The entry of an id, now the most recently used; or null.
ImageCacheEntry* IMG_find(ImageId id);

/// The entry of a name, now the most recently used; or null. Loads nothing.
ImageCacheEntry* IMG_findCached(std::string_view name);

/// The entry of a name, now the most recently used; the file is loaded when there is none.
ImageCacheEntry& IMG_findByUrl(std::string_view name);

/// Loads a file into a new entry.
ImageId IMG_addFile(std::string_view name);

/// Adds a picture made elsewhere (null: an empty one) under a new id. It stays until it is freed. The name may be
/// empty.
ImageCacheEntry& IMG_addImage(std::string_view name, std::unique_ptr<ImageRecord> image,
                              ImageOrigin origin = ImageOrigin::Application);

/// The next id that no entry has, never 0. When all are in use, the least recently used file picture gives way.
ImageId IMG_newImageId();

/// Frees a picture with its entry and decoder. A picture that the cache does not hold is ignored.
void IMG_freeImage(const ImageRecord* image);

/// The least recently used entry, from which `previous` leads through all the others; or null.
ImageCacheEntry* IMG_oldestEntry();

/// Takes an entry out of the order of use.
void IMG_unlink(ImageCacheEntry& entry);

/// Makes an entry that is not in the order of use the most recently used.
void IMG_linkFirst(ImageCacheEntry& entry);

/// Called once when the browser starts. The cache needs no setting up, so it only returns its argument.
int IMG_startHook(int argument = 0);
