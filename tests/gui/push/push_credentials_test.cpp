#include "gui/push/push_credentials.h"

#include <gtest/gtest.h>

namespace {

TEST(PushCredentials, TheSixthUserReplacesTheLeastRecentlyUsed)
{
    EXPECT_FALSE(GUI_checkCredentials({"", ""}));
    for (const char* user : {"a", "b", "c", "d", "e"})
        GUI_storeCredentials({user, "secret"});
    EXPECT_TRUE(GUI_checkCredentials({"a", "secret"}));
    EXPECT_FALSE(GUI_checkCredentials({"b", "guess"}));
    GUI_storeCredentials({"f", "secret"});
    for (const std::string user : {"a", "b", "c", "d", "e", "f"})
        EXPECT_EQ(GUI_checkCredentials({user, "secret"}), user != "b") << user;
}

}  // namespace
