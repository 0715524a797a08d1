#include "lib5183/wlan_manager.h"

#include "base/build_variant.h"
#include "lib5183/event_manager.h"
#include "lib5183/src/system_v.h"
#include "platform/platform.h"

#include <cstring>
#include <syslog.h>

namespace {

constexpr int kPermissions = 0666;

struct {
    Mutex mutex;
    int segment = -1;
    const WlanStatsBlock* block = nullptr;
    int semaphores = -1;
} client;

int fail(const char* what)
{
    plat_log(LOG_ERR, "libwlan: %s\n", what);
    return errno;
}

int openSegment()
{
    const key_t key = plat_fileKey(WLANMGR_KEY_PATH, WLANMGR_BLOCK_KEY_ID);
    return key == -1 ? -1 : shmget(key, sizeof(WlanStatsBlock), IPC_CREAT | kPermissions);
}

int openSemaphores()
{
    const key_t key = plat_fileKey(WLANMGR_KEY_PATH, WLANMGR_SEM_KEY_ID);
    int id = semget(key, WLANMGR_SEMAPHORE_COUNT, kPermissions);
    if (id < 0 && (id = semget(key, WLANMGR_SEMAPHORE_COUNT, IPC_CREAT | kPermissions)) >= 0) {
        semctl(id, WLANMGR_STATISTICS_LOCK, SETVAL, 1);
        semctl(id, WLANMGR_TX_STATISTICS_LOCK, SETVAL, 1);
    }
    return id;
}

template <std::size_t Size>
int fetch(WlanMgrRequest request, WlanMgrSemaphore ready, WlanMgrSemaphore lock,
          std::uint8_t (WlanStatsBlock::*half)[Size], void* out)
{
    if (const int error = init_wlan_lib())
        return error;
    const std::int32_t word = request;
    sendEventToEvMgr(EVMGR_CLASS_WLAN_REQUEST, 1, &word, 0);
    if (wlan_get_semaphore(ready) != 0)
        return 1;
    if (wlan_get_semaphore(lock) == 0)
        std::memcpy(out, client.block->*half, Size);
    return wlan_release_semaphore(lock);
}

}  // namespace

int init_wlan_lib()
{
    const std::lock_guard lock(client.mutex);
    if (client.segment < 0)
        client.segment = openSegment();
    if (client.segment < 0)
        return fail("Failed to allocated shared memory");
    if (!client.block)
        client.block = static_cast<const WlanStatsBlock*>(attachSegment(client.segment));
    if (!client.block)
        return fail("Error while attaching the Shared memory");
    if (client.semaphores < 0)
        client.semaphores = openSemaphores();
    return client.semaphores < 0 ? fail("Failed to create semaphores") : 0;
}

int wlan_get_semaphore(int index)
{
    plat_log(LOG_DEBUG, "libwlan: getting semaphore %d", index);
    if (!adjustSemaphore(client.semaphores, index, -1)) {
        plat_log(LOG_ERR, "libwlan: get_wlan_semaphore failed %d  %d\n", index, errno);
        return 1;
    }
    plat_log(LOG_DEBUG, "libwlan: got semaphore %d", index);
    return 0;
}

int wlan_release_semaphore(int index)
{
    if (!adjustSemaphore(client.semaphores, index, 1)) {
        plat_log(LOG_ERR, "libwlan: release_semaphore failed: %m\n");
        return 1;
    }
    plat_log(LOG_DEBUG, "libwlan: release semaphore %d", index);
    return 0;
}

int WLAN_GetStatistics(void* out)
{
    return fetch(WLANMGR_GET_STATISTICS, WLANMGR_STATISTICS_READY, WLANMGR_STATISTICS_LOCK, &WlanStatsBlock::statistics,
                 out);
}

int WLAN_GetTxStatistics(void* out)
{
    return fetch(WLANMGR_GET_TX_STATISTICS, WLANMGR_TX_STATISTICS_READY, WLANMGR_TX_STATISTICS_LOCK,
                 &WlanStatsBlock::txStatistics, out);
}

// Testing kSecondBuild could empty the function, but not keep it out of the library.
#if !PHONE_SECOND_BUILD
int WLAN_SetPowerMode(int requester, int mode)
{
    const std::int32_t words[] = {WLANMGR_SET_POWER_MODE, requester, mode};
    return sendEventToEvMgr(EVMGR_CLASS_WLAN_REQUEST, std::size(words), words, 0);
}
#endif
