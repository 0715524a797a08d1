/*
 * Carries the signal strength to gui and to the WLAN records. setSignal() only stores the bars and
 * wakes the worker, whose step compares them with what gui's block shows, tells gui of a
 * difference, and rewrites the records then or when a second has passed.
 */
#include "sim/wlan_manager.h"

#include "base/clock.h"
#include "lib5183/gui_block.h"
#include "lib5183/gui_messages.h"
#include "lib5183/shared_block.h"
#include "lib5183/wlan_manager.h"
#include "sim/root.h"
#include "sim/wlan_records.h"

namespace {

constexpr int kRecordsPeriodMs = 1000;

// Four bars give -48 dBm and none gives -88; the -38 for kNoSignal goes unused, as the records are
// then written unassociated.
int rssiDbmOf(int bars)
{
    return -88 + 10 * bars;
}

}  // namespace

WlanManager::WlanManager()
{
    writeFile(WLANMGR_KEY_PATH, {});
    SIM_writeWlanRecords(rssiDbmOf(bars_), true);
    worker_.start([this] { step(); });
}

void WlanManager::setSignal(int bars)
{
    bars_ = bars;
    worker_.wake();
}

void WlanManager::step()
{
    worker_.wait({});
    const int bars = bars_;

    // gui makes its block afresh whenever it starts.
    std::uint8_t shown = 0;
    const bool changed = getGGuiVarVal(FIELD_BYTE, offsetof(GGuiVar, signalStrength), &shown) == 0 && shown != bars;
    if (changed && fileExists(GUI_QUEUE_PATH))
        GUI_setSigStrength(bars);

    if (changed || monotonicMs() >= nextRecordsMs_) {
        SIM_writeWlanRecords(rssiDbmOf(bars), bars != kNoSignal);
        nextRecordsMs_ = monotonicMs() + kRecordsPeriodMs;
    }
}

void SIM_answerWlanRequest(int request)
{
    if (request == WLANMGR_GET_STATISTICS && init_wlan_lib() == 0)
        wlan_release_semaphore(WLANMGR_STATISTICS_READY);
    if (request == WLANMGR_GET_TX_STATISTICS && init_wlan_lib() == 0)
        wlan_release_semaphore(WLANMGR_TX_STATISTICS_READY);
}
