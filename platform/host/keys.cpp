// System V keys that are private to one root.
//
// A root claims a range of keys by creating a semaphore at its last key, so no two roots ever share one. The range,
// and which name has which key in it, are kept as symbolic links in the root: making a link is atomic, so the
// telephone's processes agree without a lock.
#include "base/text.h"
#include "platform/host/host.h"
#include "platform/platform.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/msg.h>
#include <sys/random.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr key_t kRangeSize = 256;
constexpr key_t kFirstNamedSlot = 16;  // smaller fixed keys are their own slot
constexpr key_t kClaimSlot = kRangeSize - 1;
constexpr const char* kKeyFolder = "/.keys";
constexpr const char* kRangeLink = "/.keys/range";

using Name = char[320];

std::string_view readLink(const char* path, Name& target)
{
    const ssize_t length = readlink(plat_path(path).text, target, sizeof target);
    return {target, length > 0 ? static_cast<std::size_t>(length) : 0};
}

/// The first key of the root's range, or 0 while it has none.
key_t storedRange()
{
    Name target;
    return parseNumber(readLink(kRangeLink, target)).value_or(0);
}

/// Tries one random range. False when trying again cannot help.
bool tryClaimRange()
{
    std::uint32_t random = 0;
    if (getrandom(&random, sizeof random, 0) != sizeof random)
        return false;
    const auto first = static_cast<key_t>(0x40000000 | (random & 0x3FFFFF00));
    const int claim = semget(first + kClaimSlot, 1, IPC_CREAT | IPC_EXCL | 0600);
    if (claim < 0)
        return errno == EEXIST;

    Name target;
    snprintf(target, sizeof target, "%d", first);
    mkdir(plat_path(kKeyFolder).text, 0755);
    if (symlink(target, plat_path(kRangeLink).text) == 0)
        return true;
    semctl(claim, 0, IPC_RMID);
    return storedRange() != 0;  // another process of this root may have been faster
}

key_t claimedRange()
{
    for (;;) {
        if (const key_t first = storedRange())
            return first;
        if (!tryClaimRange()) {
            perror("cannot reserve System V keys under PHONE_ROOT");
            _exit(EXIT_FAILURE);
        }
    }
}

/// Raised whenever a root gives up its keys, so that no thread keeps a range that is no longer the root's.
std::atomic<unsigned> releases = 0;

/// The range that a thread found for its root. A root keeps its range until host_releaseKeys, and every access to a
/// shared block asks for a key, so the link is read once rather than each time. Each thread keeps its own, so that no
/// lock is taken, nor left taken in a child that a fork made.
struct KnownRange {
    PlatPath root;
    unsigned releases;
    key_t first;
};
thread_local KnownRange known = {};

key_t range()
{
    const PlatPath root = plat_path("/");
    const unsigned now = releases;
    if (known.first == 0 || known.releases != now || std::strcmp(known.root.text, root.text) != 0)
        known = {root, now, claimedRange()};
    return known.first;
}

void slotLink(key_t slot, Name& link)
{
    snprintf(link, sizeof link, "%s/%d", kKeyFolder, slot);
}

key_t namedKey(const char* name)
{
    const key_t first = range();
    for (key_t slot = kFirstNamedSlot; slot < kClaimSlot; ++slot) {
        Name link, owner;
        slotLink(slot, link);
        if (symlink(name, plat_path(link).text) == 0 || readLink(link, owner) == name)
            return first + slot;
    }
    errno = ENOSPC;
    return -1;
}

void removeObjects(key_t key)
{
    if (const int id = shmget(key, 0, 0); id >= 0)
        shmctl(id, IPC_RMID, nullptr);
    if (const int id = semget(key, 0, 0); id >= 0)
        semctl(id, 0, IPC_RMID);
    if (const int id = msgget(key, 0); id >= 0)
        msgctl(id, IPC_RMID, nullptr);
}

void releaseRange(key_t first)
{
    if (first == 0)
        return;
    // Without its claim (the machine was restarted) the range may be somebody else's by now.
    const bool claimed = semget(first + kClaimSlot, 0, 0) >= 0;
    for (key_t slot = 0; slot < kRangeSize; ++slot) {
        Name link;
        slotLink(slot, link);
        const bool named = plat_unlink(link) == 0;
        if (claimed && (named || slot < kFirstNamedSlot || slot == kClaimSlot))
            removeObjects(first + slot);
    }
    plat_unlink(kRangeLink);
}

}  // namespace

key_t plat_fixedKey(key_t key)
{
    const key_t first = range();
    if (key >= 0 && key < kFirstNamedSlot)
        return first + key;
    if (key >= first && key - first < kRangeSize)
        return key;
    Name name;
    snprintf(name, sizeof name, "%d", key);
    return namedKey(name);
}

key_t plat_fileKey(const char* path, int project)
{
    if (access(plat_path(path).text, F_OK) != 0)
        return -1;
    Name name;
    snprintf(name, sizeof name, "%d:%s", project & 0xFF, path);
    return namedKey(name);
}

void host_releaseKeys()
{
    releaseRange(storedRange());
    ++releases;
}
