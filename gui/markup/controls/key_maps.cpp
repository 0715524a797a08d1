#include "gui/markup/controls/key_maps.h"

#include "gui/locale/locale.h"
#include "gui/markup/draw/inline_code.h"

#include <array>

namespace {

constexpr std::size_t kMaxKeyBytes = 41;

struct KeyTexts {
    char keys[kTextKeyCount][kMaxKeyBytes + 1];
};

/// In the order of KeyMap.
constexpr std::array<KeyTexts, 6> kBuiltInMaps = {{
    {{" ", " ", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz", " ", " "}},
    {{"0 ,.'\"|_~`", "1!@<>$%^&", "abc2ABC", "def3DEF", "ghi4GHI", "jkl5JKL", "mno6MNO", "pqrs7PQRS", "tuv8TUV",
      "wxyz9WXYZ", "*+-/=\\:;", "#?()[]{}"}},
    {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*/(.", "+-)^"}},
    {{" ", " ", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ", " ", " "}},
    {{"0", "1", "abc2", "def3", "4", "5", "6", "7", "8", "9", "", ""}},
    {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "#"}},
}};
constinit auto maps = kBuiltInMaps;

bool isTextKey(int key)
{
    return key >= 0 && key < kTextKeyCount;
}

}  // namespace

void WIN_editInitKeyMaps()
{
    maps = kBuiltInMaps;
}

void WIN_editSetKeyText(KeyMap map, int key, std::string_view characters)
{
    if (map < KeyMap::Hexadecimal && isTextKey(key))
        copyText(maps[static_cast<std::size_t>(map)].keys[key], INL_head(characters, kMaxKeyBytes));
}

std::string_view WIN_editKeyText(KeyMap map, int key)
{
    return isTextKey(key) ? maps[static_cast<std::size_t>(map)].keys[key] : "";
}

int WIN_editCharCount(std::string_view keyText)
{
    int count = 0;
    for (; !keyText.empty(); ++count)
        INL_takeUnit(keyText);
    return count;
}

std::string_view WIN_editCharUtf8(std::string_view keyText, int index)
{
    for (; index > 0; --index)
        INL_takeUnit(keyText);
    const TextUnit unit = INL_firstUnit(keyText);
    return unit.character == 0 ? " " : textHead(keyText, unit.size);
}

char WIN_editCharByte(std::string_view keyText, int index)
{
    const char byte = LOC_toCodePage(INL_firstUnit(WIN_editCharUtf8(keyText, index)).character);
    return byte == '\0' ? ' ' : byte;
}
