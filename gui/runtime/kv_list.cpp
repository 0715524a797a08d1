#include "gui/runtime/kv_list.h"

#include "base/text.h"
#include "gui/runtime/pool.h"

namespace {

constexpr std::size_t kMaxNameLength = 254;

void release(KvlRelease callback, void* object)
{
    if (callback && object)
        callback(object);
}

void releasePair(const KeyValueList& list, void* key, void* value)
{
    if (key != value)
        release(list.freeKey, key);
    release(list.freeValue, value);
}

void addAfter(KeyValueList& list, KeyValueNode* anchor, void* key, void* value)
{
    KeyValueNode* node = KVL_allocNode();
    if (!node) {
        releasePair(list, key, value);
        return;
    }
    node->key = key;
    node->value = value;
    KVL_insertAfter(anchor, node);
}

char* heapCopy(std::string_view text)
{
    return text.empty() ? strdup("") : strndup(text.data(), text.size());
}

}  // namespace

KeyValueList* KVL_create(KvlCompare compare, KvlRelease freeKey, KvlRelease freeValue)
{
    KeyValueList* list = KVL_newHead();
    list->compare = compare;
    list->freeKey = freeKey;
    list->freeValue = freeValue;
    return list;
}

KeyValueList* KVL_createStringList()
{
    return KVL_create(KVL_sameString, KVL_freeString, KVL_freeStringValue);
}

void KVL_destroyNodes(KeyValueList* list)
{
    const ListLock lock;
    while (KeyValueNode* node = KVL_firstNode(list))
        KVL_removeNode(list, node);
}

void KVL_destroy(KeyValueList* list)
{
    KVL_destroyNodes(list);
    delete list;
}

KeyValueNode* KVL_findNode(const KeyValueList* list, const void* key)
{
    const ListLock lock;
    if (!list || !list->compare)
        return nullptr;
    for (KeyValueNode* node = list->head.next; node != &list->head; node = node->next) {
        if (list->compare(key, node->key))
            return node;
    }
    return nullptr;
}

void KVL_put(KeyValueList* list, void* key, void* value)
{
    const ListLock lock;
    if (!list)
        return;
    KeyValueNode* node = KVL_findNode(list, key);
    if (!node) {
        addAfter(*list, list->head.previous, key, value);
        return;
    }
    if (key != node->key && key != value)
        release(list->freeKey, key);
    if (node->value != value && node->value != node->key)
        release(list->freeValue, node->value);
    node->value = value;
}

void KVL_remove(KeyValueList* list, const void* key)
{
    const ListLock lock;
    KVL_removeNode(list, KVL_findNode(list, key));
}

void KVL_removeNode(KeyValueList* list, KeyValueNode* node)
{
    const ListLock lock;
    if (!list || !node)
        return;
    const KeyValueNode entry = *node;
    KVL_releaseNode(node);  // first, so that a callback that looks at the list finds it whole
    releasePair(*list, entry.key, entry.value);
}

void KVL_pushFront(KeyValueList* list, void* item)
{
    const ListLock lock;
    if (list)
        addAfter(*list, &list->head, item, item);
}

void KVL_pushBack(KeyValueList* list, void* item)
{
    const ListLock lock;
    if (list)
        addAfter(*list, list->head.previous, item, item);
}

void* KVL_frontValue(const KeyValueList* list)
{
    const ListLock lock;
    const KeyValueNode* node = KVL_firstNode(list);
    return node ? node->value : nullptr;
}

void* KVL_popFrontValue(KeyValueList* list)
{
    const ListLock lock;
    KeyValueNode* node = KVL_popFirst(list);
    if (!node)
        return nullptr;
    void* value = node->value;
    if (node->key != value)
        release(list->freeKey, node->key);
    KVL_pushPool(node);
    return value;
}

void KVL_putCopy(KeyValueList* list, std::string_view name, std::string_view value)
{
    MallocPtr<char> nameCopy(heapCopy(name));
    MallocPtr<char> valueCopy(heapCopy(value));
    if (list && nameCopy && valueCopy)
        KVL_put(list, nameCopy.release(), valueCopy.release());
}

const char* KVL_get(const KeyValueList* list, const char* name)
{
    const ListLock lock;
    const KeyValueNode* node = KVL_findNode(list, name);
    return node ? static_cast<const char*>(node->value) : nullptr;
}

std::string_view KVL_text(const KeyValueList* list, const char* name)
{
    const char* value = KVL_get(list, name);
    return value ? value : "";
}

void KVL_putAll(KeyValueList* list, const KeyValueList* from)
{
    const ListLock lock;
    for (const auto [name, value] : TextEntries(from))
        KVL_putCopy(list, name, value);
}

void KVL_parseQuery(std::string_view text, KeyValueList* list)
{
    while (text.find('=') != std::string_view::npos) {
        const std::string_view name = takeUntil(text, "=");
        KVL_putCopy(list, textHead(name, kMaxNameLength), takeUntil(text, "&"));
    }
}

bool KVL_sameString(const void* sought, const void* stored)
{
    return sought && stored && std::strcmp(static_cast<const char*>(sought), static_cast<const char*>(stored)) == 0;
}

bool KVL_samePointer(const void* sought, const void* stored)
{
    return sought == stored;
}

void KVL_freeString(void* key)
{
    KVL_freeBlock(key);
}

void KVL_freeStringValue(void* value)
{
    KVL_freeBlock(value);
}

void KVL_freeBlock(void* block)
{
    std::free(block);
}

void KVL_keepKey(void* /*key*/) {}
