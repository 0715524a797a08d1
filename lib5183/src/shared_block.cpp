#include "lib5183/shared_block.h"

#include "base/clock.h"
#include "base/scope.h"
#include "lib5183/src/system_v.h"
#include "platform/platform.h"

#include <cstring>
#include <sys/sem.h>
#include <sys/shm.h>

namespace {

/// How long a removal waits for a process that is using the block to finish. One that holds it longer is stuck, and
/// the block goes from under it, so that a new one can take its place.
constexpr int kUserPatienceMs = 2000;

void report(const char* failure, int key, int id)
{
    printf("failed to %s %d: %d err %x\n", failure, key, id, errno);
}

int changeSemaphore(const char* name, int semId, int index, short change)
{
    if (adjustSemaphore(semId, index, change))
        return 0;
    printf("%s failed %x %x errno %x \n", name, semId, index, errno);
    return -1;
}

/// Waits for the block's users to finish, for a bounded time.
void waitForUsers(int semId, int index)
{
    const timespec limit = timespecOfUs(plat_peerPatienceMs(kUserPatienceMs) * kUsPerMs);
    if (adjustSemaphore(semId, index, -1, &limit))
        sem_v(semId, index);
    else
        printf("%s failed %x %x errno %x \n", "sem_p", semId, index, errno);
}

/// The ids of an existing block; negative for what is missing.
struct OpenBlock {
    int shmId, semId;
};

OpenBlock openBlock(int shmKey, int size, int semKey, int semCount)
{
    const key_t memoryKey = plat_fixedKey(shmKey);
    const key_t lockKey = semKey == shmKey ? memoryKey : plat_fixedKey(semKey);
    return {shmget(memoryKey, size, 0600), semget(lockKey, semCount, 0666)};
}

/// Attaches a block and waits for its semaphore; null when either fails.
void* take(OpenBlock block, int semIndex)
{
    void* address = block.semId < 0 ? nullptr : attachSegment(block.shmId);
    if (!address || sem_p(block.semId, semIndex) == 0)
        return address;
    shmdt(address);
    return nullptr;
}

/// Copies one field if it fits into `room` bytes.
bool copyField(int type, void* to, const void* from, std::size_t room)
{
    std::size_t length = 0;
    switch (type) {
    case FIELD_BYTE: length = sizeof(std::uint8_t); break;
    case FIELD_SHORT: length = sizeof(std::uint16_t); break;
    case FIELD_INT: length = sizeof(std::uint32_t); break;
    default: length = strnlen(static_cast<const char*>(from), room) + 1;
    }
    if (length <= room)
        std::memcpy(to, from, length);
    return length <= room;
}

/// Holds a block around `copy(field, room)`.
template <typename Copy>
int accessField(int shmKey, int size, int semKey, int semCount, int semIndex, int offset, Copy copy)
{
    if (offset < 0 || offset >= size)
        return -1;
    const OpenBlock block = openBlock(shmKey, size, semKey, semCount);
    void* address = take(block, semIndex);
    if (!address)
        return -1;
    const bool copied = copy(static_cast<char*>(address) + offset, static_cast<std::size_t>(size - offset));
    const bool released = sem_v(block.semId, semIndex) == 0;
    if (shmdt(address) == 0)
        return copied && released ? 0 : -1;
    report("detach shm", shmKey, block.shmId);
    return -1;
}

}  // namespace

int init_shstruct(int shmKey, int size, int semKey, int semCount, int semIndex)
{
    // The kernel hands out a new segment zeroed, and the creator stays attached for life.
    if (!attachSegment(shmget(plat_fixedKey(shmKey), size, IPC_CREAT | IPC_EXCL | 0666))) {
        report("create shm", shmKey, -1);
        return 0;
    }
    const int semId = semget(plat_fixedKey(semKey), semCount, IPC_CREAT | 0666);
    if (semId >= 0 && semctl(semId, semIndex, SETVAL, 1) == 0)
        return 1;
    report(semId < 0 ? "create sem" : "init sem", semKey, semId);
    return 0;
}

int rm_shstruct(int shmKey, int size, int semKey, int semCount, int semIndex)
{
    const OpenBlock block = openBlock(shmKey, size, semKey, semCount);
    const void* address = attachSegment(block.shmId);
    waitForUsers(block.semId, semIndex);
    if (semctl(block.semId, 0, IPC_RMID) != 0)
        report("remove sem", semKey, block.semId);
    if (shmdt(address) != 0)
        report("detach shm", shmKey, block.shmId);
    if (shmctl(block.shmId, IPC_RMID, nullptr) != 0)
        report("delete shm", shmKey, block.shmId);
    return 1;
}

int getStructVal(int shmKey, int size, int semKey, int semCount, int semIndex, int type, int offset, void* out)
{
    return accessField(shmKey, size, semKey, semCount, semIndex, offset,
                       [&](const void* field, std::size_t room) { return out && copyField(type, out, field, room); });
}

int setStructVal(int shmKey, int size, int semKey, int semCount, int semIndex, int type, int offset, const void* value)
{
    return accessField(shmKey, size, semKey, semCount, semIndex, offset,
                       [&](void* field, std::size_t room) { return value && copyField(type, field, value, room); });
}

int getStructPointer(int shmKey, int size, int semKey, int semCount, int semIndex, void** address, int* semId)
{
    const OpenBlock block = openBlock(shmKey, size, semKey, semCount);
    void* taken = take(block, semIndex);
    if (!taken)
        return -1;
    *address = taken;
    *semId = block.semId;
    return 0;
}

int releaseStructPointer(int semIndex, void* address, const int* semId)
{
    const int released = sem_v(*semId, semIndex);
    if (shmdt(address) == 0)
        return released;
    printf("failed to detach shm %zx err %x\n", reinterpret_cast<std::size_t>(address), errno);
    return -1;
}

int sem_p(int semId, int index)
{
    return changeSemaphore("sem_p", semId, index, -1);
}

int sem_v(int semId, int index)
{
    return changeSemaphore("sem_v", semId, index, +1);
}

int feRead(int value)
{
    return value;
}

int feWrite(int value)
{
    return value;
}
