// The links of a key/value list: nodes, iterators and sorting.
#include "gui/runtime/kv_list.h"
#include "gui/runtime/pool.h"

namespace {

RecordPool nodePool{sizeof(KeyValueNode)};

/// An iterator keeps its list's head as its key and the current node as its value.
KeyValueNode* currentNode(const KeyValueNode* iterator)
{
    if (!iterator || !iterator->key || iterator->value == iterator->key)
        return nullptr;
    return static_cast<KeyValueNode*>(iterator->value);
}

bool sortOnePass(KeyValueList& list, KvlInOrder inOrder)
{
    bool swapped = false;
    for (KeyValueNode* node = list.head.next; node != &list.head && node->next != &list.head;) {
        KeyValueNode* follower = node->next;
        if (inOrder(node->key, node->value, follower->key, follower->value)) {
            node = follower;
            continue;
        }
        KVL_unlinkNode(node);
        KVL_insertAfter(follower, node);
        swapped = true;
    }
    return swapped;
}

}  // namespace

KeyValueList* KVL_newHead()
{
    auto* list = new KeyValueList{};
    list->head.previous = list->head.next = &list->head;
    return list;
}

KeyValueNode* KVL_allocNode()
{
    return static_cast<KeyValueNode*>(GUI_takeRecord(nodePool));
}

void KVL_pushPool(KeyValueNode* node)
{
    GUI_returnRecord(nodePool, node);
}

void KVL_releaseNode(KeyValueNode* node)
{
    const ListLock lock;
    KVL_unlinkNode(node);
    KVL_pushPool(node);
}

void KVL_insertAfter(KeyValueNode* anchor, KeyValueNode* node)
{
    const ListLock lock;
    if (!anchor || !node)
        return;
    node->previous = anchor;
    node->next = anchor->next;
    anchor->next->previous = node;
    anchor->next = node;
}

void KVL_unlinkNode(KeyValueNode* node)
{
    const ListLock lock;
    if (!node || !node->next)
        return;
    node->previous->next = node->next;
    node->next->previous = node->previous;
    node->previous = node->next = nullptr;
}

KeyValueNode* KVL_firstNode(const KeyValueList* list)
{
    const ListLock lock;
    return list && list->head.next != &list->head ? list->head.next : nullptr;
}

KeyValueNode* KVL_popFirst(KeyValueList* list)
{
    const ListLock lock;
    KeyValueNode* node = KVL_firstNode(list);
    KVL_unlinkNode(node);
    return node;
}

void KVL_sort(KeyValueList* list, KvlInOrder inOrder)
{
    const ListLock lock;
    for (bool unsorted = list != nullptr; unsorted;)
        unsorted = sortOnePass(*list, inOrder);
}

KeyValueNode* KVL_iterBegin(const KeyValueList* list)
{
    const ListLock lock;
    KeyValueNode* iterator = list ? KVL_allocNode() : nullptr;
    if (iterator) {
        iterator->key = list->head.next->previous;
        iterator->value = list->head.next;
    }
    return iterator;
}

bool KVL_iterAtEnd(const KeyValueNode* iterator)
{
    return currentNode(iterator) == nullptr;
}

void KVL_iterNext(KeyValueNode* iterator)
{
    const ListLock lock;
    if (const KeyValueNode* node = currentNode(iterator))
        iterator->value = node->next == iterator->key ? nullptr : node->next;
}

void* KVL_iterKey(const KeyValueNode* iterator)
{
    const ListLock lock;
    const KeyValueNode* node = currentNode(iterator);
    return node ? node->key : nullptr;
}

void* KVL_iterValue(const KeyValueNode* iterator)
{
    const ListLock lock;
    const KeyValueNode* node = currentNode(iterator);
    return node ? node->value : nullptr;
}

void KVL_iterEnd(KeyValueNode* iterator)
{
    KVL_pushPool(iterator);
}
