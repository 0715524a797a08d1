// The browser's container: an ordered list of key/value pairs whose callbacks decide equality and ownership.
//
// Most lists are string lists (requests, an application's parameters), which own heap copies of their texts. Every
// function accepts a null list or node and then does nothing. Each operation takes the list lock by itself; hold a
// ListLock around several that must not be interleaved with another thread's.
#pragma once

#include "base/scope.h"

#include <memory>
#include <string_view>

/// One entry, linked into a ring that passes through the list's head.
struct KeyValueNode {
    KeyValueNode* previous;
    KeyValueNode* next;
    void* key;
    void* value;
};

using KvlCompare = bool (*)(const void* sought, const void* stored);
using KvlRelease = void (*)(void* object);

struct KeyValueList {
    KeyValueNode head;
    KvlCompare compare;
    KvlRelease freeKey;
    KvlRelease freeValue;
};

/// An empty list with the given callbacks.
KeyValueList* KVL_create(KvlCompare compare, KvlRelease freeKey, KvlRelease freeValue);
/// An empty list that owns heap texts as keys and values.
KeyValueList* KVL_createStringList();
/// Removes every entry and frees the list.
void KVL_destroy(KeyValueList* list);

/// Owns a list: `KvlPtr list(KVL_createStringList());`.
using KvlPtr = std::unique_ptr<KeyValueList, ReleaseWith<KVL_destroy>>;

// String lists

/// Stores copies of both texts, replacing the value of an entry of that name in its place.
void KVL_putCopy(KeyValueList* list, std::string_view name, std::string_view value);
/// The value of a name, or null. Valid until the entry changes.
const char* KVL_get(const KeyValueList* list, const char* name);
/// The value of a name; empty when there is none. Terminated, and valid until the entry changes.
std::string_view KVL_text(const KeyValueList* list, const char* name);
/// Stores copies of all entries of `from`.
void KVL_putAll(KeyValueList* list, const KeyValueList* from);
/// Stores the name=value pairs of a text in which '&' separates them; a last fragment without '=' is ignored.
void KVL_parseQuery(std::string_view text, KeyValueList* list);

/// An entry of a string list. Both texts are terminated.
struct TextEntry {
    std::string_view name;
    std::string_view value;
};

/// Walks a string list: `for (const auto [name, value] : TextEntries(list))`. Remove no entry meanwhile.
class TextEntries {
public:
    struct Cursor {
        const KeyValueNode* node;
        TextEntry operator*() const { return {static_cast<char*>(node->key), static_cast<char*>(node->value)}; }
        void operator++() { node = node->next; }
        bool operator==(const Cursor&) const = default;
    };

    explicit TextEntries(const KeyValueList* list) : head_(list ? &list->head : nullptr) {}
    Cursor begin() const { return {head_ ? head_->next : nullptr}; }
    Cursor end() const { return {head_}; }

private:
    const KeyValueNode* head_;
};

// Any list

/// Appends a pair, or gives the entry with an equal key the new value; the list owns both from here on.
void KVL_put(KeyValueList* list, void* key, void* value);
/// The first node whose key is equal, or null.
KeyValueNode* KVL_findNode(const KeyValueList* list, const void* key);
/// Removes the first entry whose key is equal.
void KVL_remove(KeyValueList* list, const void* key);
/// Removes an entry and releases its key and value (once, when they are the same object).
void KVL_removeNode(KeyValueList* list, KeyValueNode* node);
/// Adds an entry whose key and value are both `item` at the front.
void KVL_pushFront(KeyValueList* list, void* item);
/// Adds an entry whose key and value are both `item` at the end.
void KVL_pushBack(KeyValueList* list, void* item);
/// The first entry's value, or null.
void* KVL_frontValue(const KeyValueList* list);
/// Removes the first entry and hands its value to the caller; null when there is none.
void* KVL_popFrontValue(KeyValueList* list);

using KvlInOrder = bool (*)(const void* keyA, const void* valueA, const void* keyB, const void* valueB);
/// Sorts in place, stably; `inOrder` tells whether A may stay before B.
void KVL_sort(KeyValueList* list, KvlInOrder inOrder);

// Iteration. An iterator is a pooled node, given back with KVL_iterEnd. Remove no entry meanwhile.

/// An iterator on the first entry.
KeyValueNode* KVL_iterBegin(const KeyValueList* list);
/// Whether no entry is left.
bool KVL_iterAtEnd(const KeyValueNode* iterator);
/// Moves to the next entry.
void KVL_iterNext(KeyValueNode* iterator);
/// The current entry's key; null at the end.
void* KVL_iterKey(const KeyValueNode* iterator);
/// The current entry's value; null at the end.
void* KVL_iterValue(const KeyValueNode* iterator);
/// Gives an iterator back.
void KVL_iterEnd(KeyValueNode* iterator);

// Nodes

/// An empty list without callbacks.
KeyValueList* KVL_newHead();
/// A zeroed node from the pool; null when memory is exhausted.
KeyValueNode* KVL_allocNode();
/// Gives an unlinked node back to the pool.
void KVL_pushPool(KeyValueNode* node);
/// Unlinks a node and gives it back to the pool.
void KVL_releaseNode(KeyValueNode* node);
/// Links an unlinked node right after `anchor`.
void KVL_insertAfter(KeyValueNode* anchor, KeyValueNode* node);
/// Takes a node out of its list.
void KVL_unlinkNode(KeyValueNode* node);
/// The first node, or null.
KeyValueNode* KVL_firstNode(const KeyValueList* list);
/// Unlinks and returns the first node, or null.
KeyValueNode* KVL_popFirst(KeyValueList* list);
/// Removes every entry.
void KVL_destroyNodes(KeyValueList* list);

// Callbacks

/// Equal texts.
bool KVL_sameString(const void* sought, const void* stored);
/// The same object.
bool KVL_samePointer(const void* sought, const void* stored);
/// Frees a key that is a heap text.
void KVL_freeString(void* key);
/// Frees a value that is a heap text.
void KVL_freeStringValue(void* value);
/// Frees a block from malloc.
void KVL_freeBlock(void* block);
/// Releases nothing.
void KVL_keepKey(void* key);
