/*
 * Creates, zeroes and removes two shared blocks, each described by one constant that supplies the
 * same key and size to every library call.
 */
#include "gui/threads/shared_blocks.h"

#include "base/build_variant.h"
#include "lib5183/shared_block.h"
#include "lib5183/utilities.h"

#include <cstring>

namespace {

struct Block {
    const char* name;
    int key;
    int size;
};

constexpr Block kGuiBlock{"GUI", GGUIVAR_KEY, GGUIVAR_SIZE};
constexpr Block kAudioBlock{"AUDIO", GAUDIOVAR_KEY, kSecondBuild ? GAUDIOVAR_SIZE_SECOND_BUILD : GAUDIOVAR_SIZE};

bool create(const Block& block)
{
    return init_shstruct(block.key, block.size, block.key, 1, 0) == 1;
}

void remove(const Block& block)
{
    rm_shstruct(block.key, block.size, block.key, 1, 0);
}

// A first failure is taken to mean a leftover block, which is removed before one more attempt.
void createAfresh(const Block& block)
{
    if (create(block))
        return;
    nprintf("Reinit %s shm\n", block.name);
    remove(block);
    create(block);
}

void clear(const Block& block)
{
    void* address = nullptr;
    int semaphores = 0;
    // A block that cannot be taken is skipped and keeps its contents.
    if (getStructPointer(block.key, block.size, block.key, 1, 0, &address, &semaphores) != 0)
        return;
    // Zeroed in place between taking and releasing it, so the block itself stays where other
    // processes have it.
    std::memset(address, 0, block.size);
    releaseStructPointer(0, address, &semaphores);
}

}  // namespace

void GUI_createSharedBlocks()
{
    createAfresh(kGuiBlock);
    createAfresh(kAudioBlock);
}

void GUI_clearSharedBlocks()
{
    clear(kGuiBlock);
    clear(kAudioBlock);
}

void GUI_removeGuiBlock()
{
    remove(kGuiBlock);
}
