// The file that carries a font: 20 bytes that are not read, the font's length, its checksum, and a TrueType font.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// What precedes the font. Little-endian, like the telephone.
struct FontContainerHeader {
    std::uint8_t unused[20];
    std::uint32_t length;
    std::uint32_t checksum;
};
static_assert(sizeof(FontContainerHeader) == 28);

/// The outcome of reading a container; the numbers appear in the log.
enum class ContainerResult { Loaded = 0, CannotOpen = -1, WrongChecksum = -2, WrongSize = -3 };

/// The sum of a font's whole 32-bit words.
std::uint32_t FNT_checksum(std::span<const std::uint8_t> font);

/// Reads and checks a container. `font` receives its font only when it is good.
ContainerResult FNT_loadContainer(const char* path, std::vector<std::uint8_t>& font);
