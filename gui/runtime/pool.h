// The process-wide list lock and the pools that keep steady list traffic off the heap.
#pragma once

#include <cstddef>

/// Takes the recursive lock that serialises lists, pools and the HTTP request list.
void GUI_listLock();
/// Releases it.
void GUI_listUnlock();

/// Holds the list lock for a scope.
struct ListLock {
    ListLock() { GUI_listLock(); }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;
    ~ListLock() { GUI_listUnlock(); }
};

/// Records of one size. A pool grows by a block of thirty at a time and never shrinks.
struct RecordPool {
    std::size_t recordSize;
    void* firstFree = nullptr;
    void* newestBlock = nullptr;
};

/// A zeroed record of a pool; null when memory is exhausted.
void* GUI_takeRecord(RecordPool& pool);
/// Gives a record back to its pool; null is ignored.
void GUI_returnRecord(RecordPool& pool, void* record);

/// The size of a small record (a message hook, a control instance): seven machine words.
constexpr std::size_t kSmallRecordSize = 7 * sizeof(void*);

/// A zeroed small record; null when memory is exhausted.
void* GUI_poolAlloc();
/// Gives a small record back; null is ignored.
void GUI_poolFree(void* record);
