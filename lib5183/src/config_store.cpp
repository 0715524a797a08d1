#include "lib5183/src/config_store.h"

#include "lib5183/config.h"
#include "lib5183/src/system_v.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

constexpr int kPermissions = 0666;

struct {
    Mutex mutex;
    CfgSegment* segment = nullptr;
    int semaphores = -1;
} store;

bool initCfg()
{
    const int id = shmget(plat_fileKey(CFG_KEY_PATH, CFG_SEGMENT_KEY_ID), sizeof(CfgSegment), kPermissions);
    if (id < 0) {
        plat_log(LOG_ERR, "getCfgShm:shmget failed. Err: %m\n");
        return false;
    }
    void* address = attachSegment(id);
    if (!address) {
        plat_log(LOG_ERR, "Error while attaching the Shared memory: %m\n");
        return false;
    }
    store.semaphores = semget(plat_fileKey(CFG_KEY_PATH, CFG_LOCKS_KEY_ID), CFG_SECTION_COUNT, kPermissions);
    if (store.semaphores < 0) {
        plat_log(LOG_ERR, "libcfg semget failed: %m\n");
        shmdt(address);
        return false;
    }
    store.segment = static_cast<CfgSegment*>(address);
    return true;
}

}  // namespace

CfgSegment* configSegment()
{
    const std::lock_guard lock(store.mutex);
    if (!store.segment && !initCfg())
        plat_log(LOG_ERR, "Unable to initialize the shared memory\n");
    return store.segment;
}

int getCfgToken(int section)
{
    const bool taken = configSegment() && adjustSemaphore(store.semaphores, section, -1);
    if (!taken)
        plat_log(LOG_ERR, "getCfgToken:semop failed: %m\n");
    return taken;
}

int releaseCfgToken(int section)
{
    const bool released = adjustSemaphore(store.semaphores, section, 1);
    if (!released)
        plat_log(LOG_ERR, "releaseCfgToken:semop failed: %m\n");
    return released;
}

int cfg_lock(int section)
{
    const bool taken = getCfgToken(section);
    if (!taken)
        plat_log(LOG_ERR, "Failed to get cfg token\n");
    return taken;
}

int cfg_unlock(int section)
{
    const bool released = releaseCfgToken(section);
    if (!released)
        plat_log(LOG_ERR, "CFG: cfg_unlock failed\n");
    return released;
}

int cleanup()
{
    const std::lock_guard lock(store.mutex);
    if (shmdt(std::exchange(store.segment, nullptr)) == 0)
        return 1;
    plat_log(LOG_ERR, "Error while dettaching the Shared memory: %m\n");
    return 0;
}
