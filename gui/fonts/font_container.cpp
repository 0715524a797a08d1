#include "gui/fonts/font_container.h"

#include "base/scope.h"
#include "platform/platform.h"

#include <cstring>
#include <sys/stat.h>

namespace {

/// The header is believed only when the file has exactly the size that it announces.
bool readHeader(FILE* file, FontContainerHeader& header)
{
    struct stat status = {};
    return fstat(fileno(file), &status) == 0 && fread(&header, sizeof header, 1, file) == 1 &&
           static_cast<std::uint64_t>(status.st_size) == std::uint64_t{header.length} + sizeof header;
}

}  // namespace

std::uint32_t FNT_checksum(std::span<const std::uint8_t> font)
{
    std::uint32_t sum = 0;
    for (std::uint32_t word = 0; font.size() >= sizeof word; font = font.subspan(sizeof word)) {
        std::memcpy(&word, font.data(), sizeof word);
        sum += word;
    }
    return sum;
}

ContainerResult FNT_loadContainer(const char* path, std::vector<std::uint8_t>& font)
{
    const UniqueFile file(plat_fopen(path, "rbe"));
    if (!file)
        return ContainerResult::CannotOpen;
    FontContainerHeader header = {};
    if (!readHeader(file.get(), header))
        return ContainerResult::WrongSize;
    std::vector<std::uint8_t> data(header.length);
    if (!data.empty() && fread(data.data(), data.size(), 1, file.get()) != 1)
        return ContainerResult::WrongSize;
    if (FNT_checksum(data) != header.checksum)
        return ContainerResult::WrongChecksum;
    font = std::move(data);
    return ContainerResult::Loaded;
}
