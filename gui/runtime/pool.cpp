#include "gui/runtime/pool.h"

#include "gui/runtime/helpers.h"
#include "gui/threads/wait_report.h"

#include <cstring>
#include <mutex>

// A free record is poisoned, so that the address sanitizer sees through the pools.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size)
#define ASAN_UNPOISON_MEMORY_REGION(address, size)
#endif

namespace {

constexpr std::size_t kRecordsPerBlock = 30;

/// Stands before a block's records and chains the blocks, which keeps them reachable.
struct alignas(std::max_align_t) BlockHeader {
    void* older;
};

std::recursive_mutex listLock;
const bool listLockNamed = (GUI_nameLock(&listLock, "the list lock"), true);
RecordPool smallRecords{kSmallRecordSize};

void pushFree(RecordPool& pool, void* record)
{
    std::memcpy(record, &pool.firstFree, sizeof pool.firstFree);
    pool.firstFree = record;
    ASAN_POISON_MEMORY_REGION(record, pool.recordSize);
}

bool grow(RecordPool& pool)
{
    auto* block = static_cast<BlockHeader*>(GUI_zalloc(sizeof(BlockHeader) + kRecordsPerBlock * pool.recordSize));
    if (!block)
        return false;
    block->older = pool.newestBlock;
    pool.newestBlock = block;
    auto* records = reinterpret_cast<std::byte*>(block + 1);
    for (std::size_t index = kRecordsPerBlock; index-- > 0;)
        pushFree(pool, records + index * pool.recordSize);
    return true;
}

}  // namespace

void GUI_listLock()
{
    listLock.lock();
}

void GUI_listUnlock()
{
    listLock.unlock();
}

void* GUI_takeRecord(RecordPool& pool)
{
    const ListLock lock;
    if (!pool.firstFree && !grow(pool))
        return nullptr;
    void* record = pool.firstFree;
    ASAN_UNPOISON_MEMORY_REGION(record, pool.recordSize);
    std::memcpy(&pool.firstFree, record, sizeof pool.firstFree);
    return std::memset(record, 0, pool.recordSize);
}

void GUI_returnRecord(RecordPool& pool, void* record)
{
    const ListLock lock;
    if (record)
        pushFree(pool, record);
}

void* GUI_poolAlloc()
{
    return GUI_takeRecord(smallRecords);
}

void GUI_poolFree(void* record)
{
    GUI_returnRecord(smallRecords, record);
}
