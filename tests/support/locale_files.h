// Builds the files of a locale, byte for byte.
#pragma once

#include "sim/root.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kPhraseFile = "/etc/5183-phrases.bin";
constexpr const char* kDictionaryFile = "/etc/5183-dictionary.bin";
constexpr const char* kKeypadFile = "/etc/5183-kate.bin";

/// One record of the phrase file or the dictionary.
inline std::string phraseRecord(std::int32_t id, std::string_view text)
{
    std::string record = std::string(bytesOf(id)).append(text);
    record.resize(72);
    return record;
}

/// A section of the keypad file in which one key has characters.
struct KeypadSection {
    std::string name;
    std::size_t key;
    std::string characters;
};

/// A keypad file whose keys have `room` bytes for their characters.
inline std::string keypadFile(const std::vector<KeypadSection>& sections, std::size_t room)
{
    const std::size_t sectionSize = 12 + 12 * (2 + room);
    std::string file(5 * sectionSize, '\0');
    std::size_t start = 0;
    for (const KeypadSection& section : sections) {
        section.name.copy(&file[start], 12);
        section.characters.copy(&file[start + 14 + section.key * (2 + room)], room);
        start += sectionSize;
    }
    return file;
}
