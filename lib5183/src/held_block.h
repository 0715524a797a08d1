// The shared-block store as the library's own sources use it.
#pragma once

#include "lib5183/shared_block.h"

#include <cstdint>

/// A block that has a semaphore set of its own, as all of ours do.
struct BlockId {
    int shmKey;
    int size;
    int semKey;
};

constexpr BlockId kGuiBlock = {GGUIVAR_KEY, GGUIVAR_SIZE, GGUIVAR_KEY};
constexpr BlockId kCallBlock = {GTMLXVAR_KEY, GTMLXVAR_SIZE, GTMLXVAR_KEY};

inline int createBlock(BlockId id)
{
    return init_shstruct(id.shmKey, id.size, id.semKey, 1, 0);
}

inline int removeBlock(BlockId id)
{
    return rm_shstruct(id.shmKey, id.size, id.semKey, 1, 0);
}

inline int takeBlock(BlockId id, void** address, int* semId)
{
    return getStructPointer(id.shmKey, id.size, id.semKey, 1, 0, address, semId);
}

inline int releaseBlock(void* address, const int* semId)
{
    return releaseStructPointer(0, address, semId);
}

inline int readBlockField(BlockId id, int type, int offset, void* out)
{
    return getStructVal(id.shmKey, id.size, id.semKey, 1, 0, type, offset, out);
}

inline int writeBlockField(BlockId id, int type, int offset, const void* value)
{
    return setStructVal(id.shmKey, id.size, id.semKey, 1, 0, type, offset, value);
}

/// Writes the low bytes of a number. The second word ends it, should the type be a string's.
inline int writeBlockNumber(BlockId id, int type, int offset, int value)
{
    const std::int32_t words[] = {value, 0};
    return writeBlockField(id, type, offset, words);
}

/// Holds a block with the layout `Layout` for a scope. False when the block cannot be taken.
template <typename Layout>
class HeldBlock {
public:
    explicit HeldBlock(BlockId id)
    {
        if (takeBlock(id, &address_, &semId_) != 0)
            address_ = nullptr;
    }
    HeldBlock(const HeldBlock&) = delete;
    HeldBlock& operator=(const HeldBlock&) = delete;
    ~HeldBlock()
    {
        if (address_)
            releaseBlock(address_, &semId_);
    }

    explicit operator bool() const { return address_ != nullptr; }
    Layout* operator->() const { return static_cast<Layout*>(address_); }
    Layout& operator*() const { return *static_cast<Layout*>(address_); }

private:
    void* address_ = nullptr;
    int semId_ = -1;
};
