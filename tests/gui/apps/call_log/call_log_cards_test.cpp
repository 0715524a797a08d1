#include "gui/apps/call_log/call_log_cards.h"

#include <gtest/gtest.h>

TEST(CallLogCards, ARowsDateHasNoYear)
{
    const std::pair<const char*, const char*> cases[] = {
        {"m/d/Y", "m/d"}, {"d.m.y", "d.m"}, {"Y-m-d", "m-d"}, {"Y", "Y"}, {"Y/", "Y/"}, {"d M", "d M"}, {"", ""}};
    for (const auto& [full, expected] : cases)
        EXPECT_EQ(SKC_withoutYear(full), expected);
}
