/*
 * Looks colours up in one fixed table, by name or by 0xRRGGBB value, and turns a row into an
 * RGB565 pixel. The enumerators of Colour double as row numbers, so both lists must keep the same
 * order and length. Both directions fall back to white instead of failing.
 */
#include "gui/markup/draw/colours.h"

#include <algorithm>
#include <array>

namespace {

struct NamedColour {
    std::string_view name;
    std::uint32_t rgb;
};

/// In the order of Colour.
constexpr std::array<NamedColour, kColourCount> kColours = {{
    {"DUMMY", 0x000000},       {"BLACK", 0x000000},         {"BLUE", 0x0000FF},       {"DIMGRAY", 0x696969},
    {"GRAY", 0x808080},        {"LIGHTGRAY", 0xD3D3D3},     {"DARKGRAY", 0xA9A9A9},   {"GREEN", 0x008000},
    {"GREENYELLOW", 0xADFF2F}, {"LAVENDER", 0xE6E6FA},      {"LIGHTBLUE", 0xADD8E6},  {"CADETBLUE", 0x5F9EA0},
    {"RED", 0xFF0000},         {"WHITE", 0xFFFFFF},         {"WHITESMOKE", 0xF5F5F5}, {"YELLOW", 0xFFFF00},
    {"YELLOWGREEN", 0x9ACD32}, {"LINESEPARATOR", 0xA7C3D9}, {"MENUTEXT", 0x214C60},   {"FORESTGREEN", 0x228B22},
}};

}  // namespace

Colour WIN_colourByName(std::uint32_t rgb, std::string_view name)
{
    // Names must match in case too. Values can repeat, and the first row wins: 0x000000 without a
    // name gives Dummy, not Black.
    const auto* found = std::ranges::find_if(
        kColours, [&](const NamedColour& colour) { return name.empty() ? colour.rgb == rgb : colour.name == name; });
    return found == kColours.end() ? Colour::White : static_cast<Colour>(found - kColours.begin());
}

Pixel WIN_colourRgb565(Colour colour)
{
    // The enum can hold any byte, and one of 20 or more would index past the table.
    const auto row = static_cast<std::size_t>(static_cast<int>(colour) < kColourCount ? colour : Colour::White);
    const std::uint32_t rgb = kColours[row].rgb;
    return packPixel(rgb >> 16, rgb >> 8 & UINT8_MAX, rgb & UINT8_MAX);
}

Pixel WIN_highlightTextRgb565()
{
    return WIN_colourRgb565(Colour::White);
}

Pixel WIN_normalTextRgb565()
{
    return WIN_colourRgb565(Colour::MenuText);
}
