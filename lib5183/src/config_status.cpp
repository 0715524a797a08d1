#include "lib5183/config_status.h"

#include "base/text.h"
#include "lib5183/config_manager.h"
#include "lib5183/event_manager.h"
#include "lib5183/src/config_store.h"
#include "platform/platform.h"

#include <array>
#include <ctime>
#include <syslog.h>
#include <utility>

namespace {

using Words = std::span<const std::int32_t>;

constexpr std::size_t kMaxExtraWords = 18;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kNsPerMs = 1'000'000;

/// A status that is one word, and the event that announces it.
struct StatusWord {
    ConfigEventId event;
    std::int32_t StatusInfo::*field;
};

constexpr StatusWord kStatusWords[] = {
    {CFG_EVENT_RTP_STREAMS, &StatusInfo::rtpStreams},
    {CFG_EVENT_DSP_CHANNELS, &StatusInfo::dspChannels},
    {CFG_EVENT_UI_ACTIVE, &StatusInfo::uiActive},
    {CFG_EVENT_TOS_VALUE, &StatusInfo::tosValue},
    {CFG_EVENT_DSP_ACTIVE, &StatusInfo::dspActive},
    {CFG_EVENT_DTIM_PERIOD, &StatusInfo::dtimPeriod},
    {CFG_EVENT_PRESERVE_SYSLOG, &StatusInfo::preserveSyslog},
    {CFG_EVENT_SIGNAL_STRENGTH, &StatusInfo::signalStrength},
    {CFG_EVENT_CONFIG_DECRYPT, &StatusInfo::configDecrypt},
    {CFG_EVENT_TRY_ROAMING, &StatusInfo::tryRoaming},
};

/// Posts the event, then its value if it has one, then the extra words.
void postEvent(int event, std::optional<std::int32_t> value, Words extra = {})
{
    if (extra.size() > kMaxExtraWords)
        return;
    plat_log(LOG_DEBUG, "libcfg send event: %d\n", event);
    std::array<std::int32_t, 2 + kMaxExtraWords> words = {event, value.value_or(0)};
    std::ranges::copy(extra, words.begin() + 2);
    sendEventToEvMgr(EVMGR_CLASS_CONFIG, value ? 2 + static_cast<int>(extra.size()) : 1, words.data(), 0);
}

/// Runs `change(StatusInfo&)` under the lock and, after the lock is gone and if it answered true, `announce()`.
template <typename Change, typename Announce>
int updateStatus(Change change, Announce announce)
{
    bool changed = false;
    if (!withSection(CFG_SECTION_STATUS, [&](CfgSegment& segment) { changed = change(segment.status); }))
        return 0;
    if (changed)
        announce();
    return 1;
}

/// Each stores, and answers whether that made a difference.
template <typename Word>
bool replaceWord(Word& stored, Word value)
{
    return std::exchange(stored, value) != value;
}

bool replaceWords(std::span<std::int32_t> stored, Words words)
{
    const bool differs = !std::ranges::equal(stored, words);
    std::ranges::copy(words, stored.begin());
    return differs;
}

int setStatusBit(std::uint32_t StatusInfo::*field, ConfigEventId event, std::uint32_t bit, int on)
{
    std::uint32_t word = 0;
    const auto change = [&](StatusInfo& status) {
        word = on ? status.*field | bit : status.*field & ~bit;
        return replaceWord(status.*field, word);
    };
    return updateStatus(change, [&] { postEvent(event, word); });
}

int setCallFlag(std::uint32_t bit, int on)
{
    return setStatusBit(&StatusInfo::callFlags, CFG_EVENT_CALL_FLAGS, bit, on);
}

int setPowerSaveBlocker(std::uint32_t bit, int on)
{
    return setStatusBit(&StatusInfo::powerSaveBlockers, CFG_EVENT_POWER_SAVE_BLOCKERS, bit, on);
}

/// Moves the end of the WLAN's waking time to `until` (seconds and nanoseconds), unless it is later already.
bool extendWlanActiveTime(StatusInfo& status, int milliseconds, std::array<std::int32_t, 2>& until)
{
    timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
        plat_log(LOG_ERR, "clock_gettime failed in incrWlanActiveTimeStatus");
        return false;
    }
    const std::int64_t target = now.tv_sec * kNsPerSecond + now.tv_nsec + milliseconds * kNsPerMs;
    until = {static_cast<std::int32_t>(target / kNsPerSecond), static_cast<std::int32_t>(target % kNsPerSecond)};
    const std::array stored = {status.wlanActiveUntilSeconds, status.wlanActiveUntilNanoseconds};
    if (stored >= until) {
        plat_log(LOG_INFO, "WLAN active time not incremented. status: %d %d requested: %d %d", stored[0], stored[1],
                 until[0], until[1]);
        return false;
    }
    status.wlanActiveUntilSeconds = until[0];
    status.wlanActiveUntilNanoseconds = until[1];
    return true;
}

}  // namespace

void send_config_changed_event_plus(int event, int value, const int32_t* extra, int count)
{
    postEvent(event, value, extra && count > 0 ? Words(extra, count) : Words());
}

int setStatus(int event, int value)
{
    const StatusWord* word = std::ranges::find(kStatusWords, event, &StatusWord::event);
    if (word == std::end(kStatusWords)) {
        plat_log(LOG_ERR, "Unknown status event: %d\n", event);
        return 0;
    }
    return updateStatus([&](StatusInfo& status) { return replaceWord(status.*word->field, value); },
                        [&] { postEvent(event, value); });
}

int setTftpStatus(const int32_t* words)
{
    return updateStatus(
        [&](StatusInfo& status) {
            return replaceWords(status.tftp, {words, CFG_TFTP_STATUS_WORDS});
        },
        [] { postEvent(CFG_EVENT_TFTP_STATUS, std::nullopt); });
}

int setLoadServerStatus(const StatusInfo* status)
{
    return withSection(CFG_SECTION_STATUS,
                       [&](CfgSegment& segment) { segment.status.loadServer = status->loadServer; });
}

int setSelectedProfileStatus(int index, const int32_t* association, int count)
{
    const auto change = [&](StatusInfo& status) {
        if (association)
            std::memcpy(&status.association, association, sizeof status.association);
        return replaceWord(status.selectedProfile, index);
    };
    return updateStatus(change,
                        [&] { send_config_changed_event_plus(CFG_EVENT_SELECTED_PROFILE, index, association, count); });
}

int setTSPECStatus(int first, int second)
{
    const std::int32_t pair[] = {first, second};
    return updateStatus([&](StatusInfo& status) { return replaceWords(status.tspec, pair); },
                        [&] { postEvent(CFG_EVENT_TSPEC, 0, pair); });
}

int setAPNameStatus(const char* name)
{
    const std::string_view text = textHead(textView(name), sizeof(StatusInfo::accessPointName) - 1);
    const auto change = [&](StatusInfo& status) {
        const bool differs = fieldView(status.accessPointName) != text;
        fillField(status.accessPointName, text);
        return differs;
    };
    return updateStatus(change, [] { postEvent(CFG_EVENT_AP_NAME, std::nullopt); });
}

int setLEDStatusInfo(int index, int first, int second)
{
    if (index < 0 || index >= CFG_LED_COUNT)
        return 0;
    return withSection(CFG_SECTION_STATUS, [&](CfgSegment& segment) {
        segment.status.ledFirst[index] = first;
        segment.status.ledSecond[index] = second;
    });
}

int incrWlanActiveTimeStatus(int milliseconds)
{
    plat_log(LOG_INFO, "increment WLAN active time: %d\n", milliseconds);
    std::array<std::int32_t, 2> until = {};
    return updateStatus([&](StatusInfo& status) { return extendWlanActiveTime(status, milliseconds, until); },
                        [&] { postEvent(CFG_EVENT_WLAN_ACTIVE_TIME, 0, until); });
}

int setCallStateStatus(int on)
{
    return setCallFlag(STATUS_CALL_ACTIVE, on);
}

int setRTPOutStatus(int on)
{
    return setCallFlag(STATUS_RTP_OUT, on);
}

int setRTPInStatus(int on)
{
    return setCallFlag(STATUS_RTP_IN, on);
}

int setVADStatus(int on)
{
    return setCallFlag(STATUS_VAD, on);
}

int setCertGenerationStatus(int on)
{
    return setPowerSaveBlocker(STATUS_CERT_GENERATION, on);
}

int setFirmwareUpdateStatus(int on)
{
    return setPowerSaveBlocker(STATUS_FIRMWARE_UPDATE, on);
}

int setDPMInitStatus(int on)
{
    return setPowerSaveBlocker(STATUS_DPM_INIT, on);
}

int setDPMPACProvisionStatus(int on)
{
    return setPowerSaveBlocker(STATUS_PAC_PROVISION, on);
}

int setRTPStreamsStatus(int value)
{
    return setStatus(CFG_EVENT_RTP_STREAMS, value);
}

int setDSPChannelsStatus(int value)
{
    return setStatus(CFG_EVENT_DSP_CHANNELS, value);
}

int setUIActiveStatus(int value)
{
    return setStatus(CFG_EVENT_UI_ACTIVE, value);
}

int setTOSValueStatus(int value)
{
    return setStatus(CFG_EVENT_TOS_VALUE, value);
}

int setDSPActiveStatus(int value)
{
    return setStatus(CFG_EVENT_DSP_ACTIVE, value);
}

int setDTIMPeriodStatus(int value)
{
    return setStatus(CFG_EVENT_DTIM_PERIOD, value);
}

int setPreserveSyslogStatus(int value)
{
    return setStatus(CFG_EVENT_PRESERVE_SYSLOG, value);
}

int setSignalStrengthStatus(int value)
{
    return setStatus(CFG_EVENT_SIGNAL_STRENGTH, value);
}

int setCfgDecryptStatus(int value)
{
    return setStatus(CFG_EVENT_CONFIG_DECRYPT, value);
}

int setTryRoamingStatus(int value)
{
    return setStatus(CFG_EVENT_TRY_ROAMING, value);
}
