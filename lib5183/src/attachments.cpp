#include "lib5183/src/attachments.h"

#include "lib5183/src/system_v.h"

#include <algorithm>
#include <array>

namespace {

/// The kernel gives an id to no other segment while this one is attached, so the id tells whether it is still current.
struct Attachment {
    int shmKey, shmId;
    void* address;  ///< null in a free slot
    int users;
};

Mutex mutex;
std::array<Attachment, 8> attachments;

/// The slot of the key's former segment, unless that is still in use, or else a free one.
Attachment* slotFor(int shmKey)
{
    auto* slot = std::ranges::find_if(attachments, [=](const Attachment& each) {
        return !each.address || (each.shmKey == shmKey && each.users == 0);
    });
    return slot == attachments.end() ? nullptr : slot;
}

}  // namespace

void* borrowSegment(int shmKey, int shmId)
{
    const std::lock_guard guard(mutex);
    for (Attachment& kept : attachments) {
        if (kept.address && kept.shmId == shmId) {
            ++kept.users;
            return kept.address;
        }
    }
    void* address = attachSegment(shmId);
    if (Attachment* slot = address ? slotFor(shmKey) : nullptr) {
        if (slot->address)
            shmdt(slot->address);
        *slot = {shmKey, shmId, address, 1};
    }
    return address;
}

bool returnSegment(const void* address)
{
    const std::lock_guard guard(mutex);
    auto* kept = std::ranges::find(attachments, address, &Attachment::address);
    if (!address || kept == attachments.end())
        return shmdt(address) == 0;
    if (kept->users == 0)
        return false;
    --kept->users;
    return true;
}
