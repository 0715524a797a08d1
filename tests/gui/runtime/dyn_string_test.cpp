#include "gui/runtime/dyn_string.h"

#include <gtest/gtest.h>

namespace {

TEST(DynString, TellsNeverSetFromEmpty)
{
    DynString record;
    STR_setChar(record, 0, 'x');
    EXPECT_FALSE(STR_isValid(record));
    STR_append(record, "");
    EXPECT_TRUE(STR_isValid(record) && STR_isEmpty(record));
    STR_assign(record, "text");
    STR_clear(record);
    EXPECT_FALSE(STR_isValid(record));
    EXPECT_STREQ(STR_cstr(record), "");
}

TEST(DynString, AppendsWithinItsBounds)
{
    DynString record;
    STR_appendBounded(record, "abxyz", 3);
    STR_appendBounded(record, "cdefgh", 6);
    STR_appendBounded(record, "never", 2);
    EXPECT_STREQ(STR_cstr(record), "abcde");
    STR_append(record, std::string(70000, 'x'));
    STR_insertChar(record, 0, 'y');
    EXPECT_EQ(STR_length(record), 65534U);
}

TEST(DynString, EditsOnlyAtPositionsThatExist)
{
    DynString record;
    STR_assign(record, "ab");
    STR_setChar(record, 3, '!');
    STR_insertChar(record, 3, '!');
    STR_deleteChar(record, 2);
    STR_setChar(record, 2, 'c');
    STR_setChar(record, 0, 'A');
    STR_insertChar(record, 1, '-');
    STR_deleteChar(record, 2);
    EXPECT_STREQ(STR_cstr(record), "A-c");
}

}  // namespace
