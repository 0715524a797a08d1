#include "gui/pictures/image_cache.h"

#include "base/scope.h"
#include "base/text.h"
#include "gui/pictures/png_loader.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <sys/stat.h>

namespace {

constexpr std::string_view kGraphicsFolder = "/usr/share/graphics/";
constexpr std::string_view kTemporaryFolder = "/var/tmp/";
constexpr std::size_t kMaxPathLength = 79;

std::string picturePath(std::string_view name)
{
    std::string path(name.starts_with(kTemporaryFolder) ? "" : kGraphicsFolder);
    path += name;
    path.resize(std::min(std::strlen(path.c_str()), kMaxPathLength));
    return path;
}

/// Names come from the network. They must not climb out of their folder, nor reach a pipe or a device, where a read
/// would block or take what is meant for someone else.
bool isAllowed(const std::string& path)
{
    for (std::string_view rest = path; !rest.empty();) {
        if (takeUntil(rest, "/") == "..")
            return false;
    }
    struct stat status = {};
    return stat(plat_path(path.c_str()).text, &status) != 0 || S_ISREG(status.st_mode);
}

std::unique_ptr<ImageRecord> loadAllowed(const std::string& path)
{
    if (!isAllowed(path))
        return nullptr;
    if (!path.starts_with(kTemporaryFolder))
        return IMG_loadPng(path.c_str());
    // Any process may write to that folder, so only a plain file of one name there is read: a link that another
    // process put there could lead to a picture that is not for everyone's eyes, and a pipe could be swapped in.
    const UniqueFile file(plat_fopenOwn(path.c_str(), "rbe"));
    return file ? IMG_decodePng(file.get(), path.c_str()) : nullptr;
}

}  // namespace

std::unique_ptr<ImageRecord> IMG_loadFile(std::string_view name)
{
    const std::string path = picturePath(name);
    if (auto image = loadAllowed(path))
        return image;
    nprintf("Can not open %s!\n", path.c_str());
    return IMG_newImage(0, 0);
}
