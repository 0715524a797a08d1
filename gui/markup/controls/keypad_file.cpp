// Reads the locale's multi-tap maps: five sections, each a name and one record for each of the twelve keys.
#include "base/build_variant.h"
#include "base/scope.h"
#include "base/text.h"
#include "gui/markup/controls/key_maps.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <array>

namespace {

constexpr const char* kKeypadPath = "/etc/5183-kate.bin";

struct KeyRecord {
    char unused[2];
    char characters[kSecondBuild ? 22 : 42];
};

struct Section {
    char name[12];
    KeyRecord keys[kTextKeyCount];
};

using KeypadFile = std::array<Section, 5>;
static_assert(sizeof(KeypadFile) == (kSecondBuild ? 1500 : 2700));

struct NamedMap {
    std::string_view name;
    KeyMap map;
};
constexpr NamedMap kMapNames[] = {{"Lower", KeyMap::Lower},
                                  {"Alpha", KeyMap::Alphanumeric},
                                  {"Equation", KeyMap::Equation},
                                  {"Upper", KeyMap::Upper}};

void applySection(const Section& section)
{
    const auto* named = std::ranges::find_if(
        kMapNames, [&](const NamedMap& each) { return equalsNoCase(each.name, fieldView(section.name)); });
    for (int key = 0; named != std::end(kMapNames) && key < kTextKeyCount; ++key)
        WIN_editSetKeyText(named->map, key, fieldView(section.keys[key].characters));
}

}  // namespace

void LOC_loadKeypadMaps()
{
    const UniqueFile stream(plat_fopen(kKeypadPath, "rbe"));
    if (!stream) {
        WIN_editInitKeyMaps();
        nprintf("Fail to open %s\n", kKeypadPath);
        return;
    }
    KeypadFile file = {};
    if (fread(file.data(), sizeof file, 1, stream.get()) != 1)
        return;
    WIN_editInitKeyMaps();  // a map that this locale lacks must not stay that of the last one
    std::ranges::for_each(file, applySection);
}
