#include "gui/apps/glue/identity.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/apps/settings/settings_cache.h"
#include "platform/platform.h"

namespace {

char deviceName[] = "KXP000000000000";

/// A type-of-service byte holds the code point above two bits of congestion notice.
constexpr int kCongestionBits = 2;
constexpr int kCodePointMask = 0x3F;

struct DscpName {
    int tos;
    const char* name;
};

constexpr DscpName kDscpNames[] = {
    {0, "__Default;"}, {40, "AF11"},  {48, "AF12"},  {56, "AF13"},  {72, "AF21"},  {80, "AF22"},  {88, "AF23"},
    {104, "AF31"},     {112, "AF32"}, {120, "AF33"}, {136, "AF41"}, {144, "AF42"}, {152, "AF43"}, {32, "CS1"},
    {64, "CS2"},       {96, "CS3"},   {128, "CS4"},  {160, "CS5"},  {192, "CS6"},  {224, "CS7"},  {184, "EF"},
};

/// The settings as they are now; the cached ones when they cannot be read.
UISettings currentUiSettings()
{
    UISettings settings = SET_readCache([](const SettingsCache& cache) { return cache.ui; });
    getUISettings(&settings);
    return settings;
}

}  // namespace

void APP_buildDeviceName()
{
    std::uint8_t mac[6] = {};
    for (const char* interfaceName : {"eth0", "tiwlan0"}) {
        if (std::uint8_t answer[sizeof mac]; plat_hardwareAddress(interfaceName, answer) == 0)
            std::ranges::copy(answer, mac);
    }
    std::snprintf(deviceName, sizeof deviceName, "KXP%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
}

const char* APP_getDeviceName()
{
    return deviceName;
}

std::string APP_copyDeviceName()
{
    return deviceName;
}

std::string APP_getLanguageTag()
{
    const UISettings settings = currentUiSettings();
    std::string tag(fieldView(settings.languageCode));
    if (const std::size_t separator = tag.find('_'); separator != std::string::npos)
        tag[separator] = '-';
    return tag.empty() ? "en" : tag;
}

std::string APP_getLocaleCharset()
{
    const UISettings settings = currentUiSettings();
    return std::string(fieldView(settings.userLocaleCharset));
}

std::string APP_getUserLocaleName()
{
    const UISettings settings = currentUiSettings();
    return std::string(fieldView(settings.userLocaleName));
}

int APP_getSettingsAccess()
{
    return currentUiSettings().settingsAccess;
}

int APP_getWebAccess()
{
    return SET_cache().signalling.webAccess;
}

std::string APP_dscpName(int tos)
{
    if (const auto* known = std::ranges::find(kDscpNames, tos, &DscpName::tos); known != std::end(kDscpNames))
        return known->name;
    return kSecondBuild ? "" : std::to_string(tos >> kCongestionBits & kCodePointMask);
}
