/*
 * Pokes a locale name and a language code into the raw configuration and checks that the getters
 * follow at once, with the underscore of fr_CA turned into a hyphen.
 */
#include "gui/apps/glue/identity.h"

#include "gui/app_hooks.h"
#include "tests/support/raw_config_test.h"

namespace {

using IdentityTest = RawConfigTest;

constexpr int kLocaleName = 5892 + 20;
constexpr int kLanguageCode = 5892 + 53;

TEST_F(IdentityTest, TheLocaleFollowsTheConfigurationWithoutAReload)
{
    EXPECT_EQ(APP_getLanguageTag(), "en");

    poke(kLocaleName, "French_Canada");
    poke(kLanguageCode, "fr_CA");
    EXPECT_EQ(APP_getUserLocaleName(), "French_Canada");
    EXPECT_EQ(APP_getLanguageTag(), "fr-CA");
}

}  // namespace
