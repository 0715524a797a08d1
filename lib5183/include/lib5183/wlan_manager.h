// The client of the WLAN manager, the process that owns the wireless adapter.
//
// A request is an event of the event manager's WLAN class. Statistics come back in a shared block; each half of it has
// a semaphore that locks it and one that the manager raises when it has filled it.
#pragma once

#include "lib5183/api.h"

/// The block's key is ftok(WLANMGR_KEY_PATH, WLANMGR_BLOCK_KEY_ID), its semaphores' the same with WLANMGR_SEM_KEY_ID.
#define WLANMGR_KEY_PATH "/voice/wlanmgr"
enum { WLANMGR_BLOCK_KEY_ID = 1, WLANMGR_SEM_KEY_ID = 2 };

/// The semaphores of the set. Locks start at 1, the others at 0.
typedef enum WlanMgrSemaphore {
    WLANMGR_STATISTICS_LOCK = 0,
    WLANMGR_STATISTICS_READY = 1,
    WLANMGR_TX_STATISTICS_LOCK = 2,
    WLANMGR_TX_STATISTICS_READY = 3,
    WLANMGR_SEMAPHORE_COUNT = 4,
} WlanMgrSemaphore;

/// The first word of a request.
typedef enum WlanMgrRequest {
    WLANMGR_GET_STATISTICS = 3,
    WLANMGR_GET_TX_STATISTICS = 4,
    WLANMGR_SET_POWER_MODE = 5,
} WlanMgrRequest;

enum { WLANMGR_STATISTICS_SIZE = 296, WLANMGR_TX_STATISTICS_SIZE = 464 };

/// The adapter's two records, as its driver delivers them.
typedef struct WlanStatsBlock {
    uint8_t statistics[WLANMGR_STATISTICS_SIZE];
    uint8_t txStatistics[WLANMGR_TX_STATISTICS_SIZE];
} WlanStatsBlock;
static_assert(sizeof(WlanStatsBlock) == 760, "shared layout");

LIB5183_BEGIN_DECLS

/// Attaches the block and opens its semaphores, creating what is missing: 0, or the errno.
int init_wlan_lib(void);
/// Takes a WlanMgrSemaphore, waiting for it: 0, or 1.
int wlan_get_semaphore(int index);
/// Raises a WlanMgrSemaphore: 0, or 1.
int wlan_release_semaphore(int index);

/// Asks for the statistics (WLANMGR_STATISTICS_SIZE bytes) and waits for them without limit. 0 on success.
int WLAN_GetStatistics(void* out);
/// The same for the transmit statistics (WLANMGR_TX_STATISTICS_SIZE bytes).
int WLAN_GetTxStatistics(void* out);
/// Asks for a power mode. Returns what sendEventToEvMgr returns. Not in lib5183-b.
int WLAN_SetPowerMode(int requester, int mode);

LIB5183_END_DECLS
