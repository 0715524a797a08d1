#include "gui/runtime/kv_list.h"
#include "gui/runtime/pool.h"

#include <cstring>
#include <gmock/gmock.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing::ElementsAre;

std::string describe(const KeyValueList* list)
{
    std::string text;
    for (const auto [name, value] : TextEntries(list))
        text.append(name).append(":").append(value).append(" ");
    return text;
}

KvlPtr parsed(std::string_view query)
{
    KvlPtr list(KVL_createStringList());
    KVL_parseQuery(query, list.get());
    return list;
}

TEST(KeyValueList, ParsesQueries)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a=1&b=&c", "a:1 b: "},
        {"a=1&b=2&a=3", "a:3 b:2 "},
        {"=nameless&a=x=y", ":nameless a:x=y "},
        {std::string(300, 'n') + "=v", std::string(254, 'n') + ":v "},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(describe(parsed(query).get()), expected) << query;
}

TEST(KeyValueList, FindsReplacesAndRemovesByName)
{
    const KvlPtr list = parsed("a=1&b=2&c=3");
    KVL_putCopy(list.get(), "a", KVL_text(list.get(), "a"));  // a value may be copied over itself
    KVL_remove(list.get(), "b");
    KVL_remove(list.get(), "absent");
    EXPECT_EQ(describe(list.get()), "a:1 c:3 ");
    EXPECT_EQ(KVL_get(list.get(), "b"), nullptr);
    EXPECT_EQ(KVL_get(nullptr, "b"), nullptr);
    EXPECT_EQ(describe(nullptr), "");
}

std::vector<std::string> released;

TEST(KeyValueList, ReleasesEachObjectOnce)
{
    const auto note = [](void* object) { released.emplace_back(static_cast<char*>(object)); };
    char key[] = "key", equalKey[] = "key", first[] = "first", second[] = "second", item[] = "item", kept[] = "kept";
    KeyValueList* list = KVL_create(KVL_sameString, note, note);
    KVL_put(list, key, first);
    KVL_put(list, equalKey, second);
    EXPECT_THAT(released, ElementsAre("key", "first"));
    EXPECT_EQ(KVL_firstNode(list)->key, key);

    released.clear();
    KVL_pushBack(list, item);
    KVL_pushFront(list, kept);
    EXPECT_EQ(KVL_popFrontValue(list), kept);
    KVL_destroy(list);
    EXPECT_THAT(released, ElementsAre("key", "second", "item"));
}

TEST(KeyValueList, SortsStablyAndIterates)
{
    const KvlPtr list = parsed("d=3&a=2&b=1&c=2");
    KVL_sort(list.get(), [](const void*, const void* a, const void*, const void* b) {
        return *static_cast<const char*>(a) <= *static_cast<const char*>(b);
    });
    std::string names;
    KeyValueNode* iterator = KVL_iterBegin(list.get());
    for (; !KVL_iterAtEnd(iterator); KVL_iterNext(iterator))
        names += static_cast<char*>(KVL_iterKey(iterator));
    EXPECT_EQ(names, "bacd");
    EXPECT_EQ(KVL_iterValue(iterator), nullptr);
    KVL_iterEnd(iterator);

    KVL_destroyNodes(list.get());
    iterator = KVL_iterBegin(list.get());
    EXPECT_TRUE(KVL_iterAtEnd(iterator));
    KVL_iterEnd(iterator);
}

TEST(KeyValueList, ThreadsShareTheNodePool)
{
    const auto churn = [] {
        for (int round = 0; round < 2000; ++round)
            ASSERT_EQ(describe(parsed("a=1&b=2&c=3").get()), "a:1 b:2 c:3 ");
    };
    const std::jthread first(churn), second(churn);
}

TEST(RecordPool, GrowsByABlockAndHandsRecordsOutAgainZeroed)
{
    static RecordPool pool{sizeof(void*) * 2};
    std::set<void*> records;
    while (records.size() < 30)
        records.insert(GUI_takeRecord(pool));
    const void* firstBlock = pool.newestBlock;
    records.insert(GUI_takeRecord(pool));
    EXPECT_NE(pool.newestBlock, firstBlock);

    for (void* record : records)
        GUI_returnRecord(pool, std::memset(record, 0xFF, pool.recordSize));
    for (std::size_t count = 0; count < records.size(); ++count) {
        auto** words = static_cast<void**>(GUI_takeRecord(pool));
        EXPECT_TRUE(records.contains(words) && !words[0] && !words[1]);
    }
}

#ifdef __SANITIZE_ADDRESS__
TEST(RecordPool, TheSanitizerSeesTheUseOfAFreedRecord)
{
    auto* record = static_cast<volatile char*>(GUI_poolAlloc());
    GUI_poolFree(const_cast<char*>(record));
    EXPECT_DEATH(record[0] = 1, "use-after-poison");
}
#endif

}  // namespace
