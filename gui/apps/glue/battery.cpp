#include "gui/apps/glue/battery.h"

#include "base/scope.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/power/display_power.h"
#include "gui/runtime/helpers.h"
#include "gui/runtime/state.h"
#include "lib5183/audio.h"
#include "lib5183/config.h"
#include "lib5183/device_control.h"
#include "lib5183/event_manager.h"
#include "lib5183/gui_messages.h"
#include "lib5183/init_client.h"
#include "lib5183/utilities.h"
#include "platform/devices.h"
#include "platform/platform.h"

#include <algorithm>
#include <numeric>
#include <syslog.h>
#include <vector>

namespace {

// Readings, on the audio process's scale.
constexpr int kLowestReading = 54001;
constexpr int kHighestReading = 56799;
constexpr int kLargestStep = 800;
constexpr int kDisplayLoad = 20;  // by which a lit display pulls a reading down
constexpr int kFilterLength = 4;  // a new reading counts for one part in this many
constexpr int kTooLowToStart = 55000;
constexpr int kRunningLow = 55300;
constexpr int kNearlyEmpty = 55341;
constexpr int kNearlyFull = 56300;
constexpr int kFullEnoughForSlowCharge = 56259;

// The lengths of the series of readings.
constexpr int kStartUpSamples = 6;
constexpr int kSlowChargeSamples = 10;
constexpr int kLowSamples = 10;
constexpr int kLowSamplesInCall = 4;

constexpr int kChecksPerWarning = 10;
constexpr int kWarningLevel = 1;
constexpr int kSecondsPerMinute = 60;
constexpr int kPromptId = 0x70002;
constexpr int kPromptSeconds = 5;
constexpr int kShutdownDelayTicks = 2 * NU_TICKS_PER_SECOND;

struct ByCharger {
    int without;
    int with;

    int operator()(bool charger) const { return charger ? with : without; }
};

struct LevelRule {
    ByCharger upAbove;
    ByCharger downBelow;
    ByCharger checkMinutes;
};

constexpr LevelRule kLevels[BATTERY_LEVEL_MAX + 1] = {
    {{55480, 55600}, {0, 0}, {1, 1}},           // 0
    {{55620, 55850}, {55400, 55525}, {1, 1}},   // 1
    {{55800, 56050}, {55550, 55750}, {5, 2}},   // 2
    {{56100, 56250}, {55700, 55950}, {10, 2}},  // 3
    {{56300, 56450}, {56000, 56150}, {20, 4}},  // 4
    {{56800, 56800}, {56200, 56350}, {20, 4}},  // 5
};

enum class State { None = -1, StartUp, Normal, SlowChargeCheck, Low };

struct {
    State state = State::StartUp;
    int filtered = 0;
    int lastChargingStatus = -1;
    std::vector<int> startUpSamples;
    std::vector<int> slowChargeSamples;  ///< a complete series keeps the current low for the rest of this charge
    std::vector<int> lowSamples;
    int lowSamplesNeeded = 0;
} monitor;

struct {
    State lastState = State::None;
    int countdown = 0;
    int lowChecks = 0;
    std::atomic<bool> requestsAllowed = true;
} timer;

struct {
    std::mutex lock;
    bool fast = false;
} charger;

bool isLevel(int level)
{
    return level >= 0 && level <= BATTERY_LEVEL_MAX;
}

bool isPlausible(int value)
{
    return value >= kLowestReading && value <= kHighestReading;
}

void warnOfLowBattery()
{
    GUI_wakeDisplayIfOff();
    BAT_showLowBatteryPrompt(false);
    AUD_LowBattery_Start();
}

void shutDown(const char* reason)
{
    GUI_wakeDisplayIfOff();
    BAT_showLowBatteryPrompt(true);
    // This thread will not read its queue before the power goes, so the notice is drawn here and now.
    if (!GUI_flags().chargerMode) {
        GUI_showTimedPrompt(kPromptId, kPromptSeconds, LOC_phrase(Phrase::LowBatteryShuttingDown));
        GUI_redrawDirty();
    }
    nprintf("%s", reason);
    AUD_LowBattery_Start();
    BAT_appendTimestamp("/etc/batlow.timestamp");
    NU_Sleep(kShutdownDelayTicks);
    SendShutdownEventToInit();
}

/// A charger that recovers from a fault may have another battery, so the averaging starts again.
void followChargingStatus(int status)
{
    const int last = std::exchange(monitor.lastChargingStatus, status);
    const bool wasFaulty = last == CHARGING_STATUS_NO_BATTERY || last == CHARGING_STATUS_FAULT;
    const bool isSound =
        status == CHARGING_STATUS_CHARGING || status == CHARGING_STATUS_FULL || status == CHARGING_STATUS_PAUSED;
    if (wasFaulty && isSound)
        monitor.state = State::StartUp;
}

void addSample(std::vector<int>& series, const char* name, int value)
{
    nprintf("**** %s[%d:%d]\n", name, static_cast<int>(series.size()), value);
    series.push_back(value);
}

void averageStartUp(int& value, bool onCharger)
{
    std::vector<int>& samples = monitor.startUpSamples;
    addSample(samples, "Init bat", value);
    monitor.filtered = samples.front();
    if (std::ssize(samples) < kStartUpSamples)
        return;
    value = monitor.filtered = std::accumulate(samples.begin(), samples.end(), 0) / kStartUpSamples;
    samples.clear();
    if (!onCharger && value < kTooLowToStart) {
        shutDown("Shutdown in Init State by low battery!\n");
        return;
    }
    nprintf("Battery checking [init -> normal]\n");
    monitor.state = State::Normal;
    monitor.slowChargeSamples.clear();
}

void watchDischarge(int value)
{
    BAT_setChargingMode(true);
    monitor.slowChargeSamples.clear();
    if (value < kRunningLow)
        monitor.state = State::Low;
}

void watchCharge(int value)
{
    if (monitor.lastChargingStatus != CHARGING_STATUS_CHARGING) {
        nprintf("**** not in charging mode\n");
        BAT_setChargingMode(false);
    } else if (std::ssize(monitor.slowChargeSamples) < kSlowChargeSamples) {
        if (value > kNearlyFull)
            monitor.state = State::SlowChargeCheck;
        BAT_setChargingMode(true);
    }
}

void checkSlowCharge(int value)
{
    std::vector<int>& samples = monitor.slowChargeSamples;
    addSample(samples, "slowchg bat ", value);
    if (std::ssize(samples) < kSlowChargeSamples)
        return;
    const auto high = std::ranges::count_if(samples, [](int sample) { return sample > kFullEnoughForSlowCharge; });
    if (high <= kSlowChargeSamples / 2) {
        samples.clear();
        return;
    }
    nprintf("**** BAT > 4.1V switch to 500mA/AC mode\n");
    BAT_setChargingMode(false);
    monitor.state = State::Normal;
}

/// A call drains the battery faster, so fewer readings decide.
int lowSamplesNeeded()
{
    if (monitor.lowSamplesNeeded != kLowSamplesInCall) {
        StatusInfo status = {};
        getStatusInfo(&status);
        nprintf("call_rtp_status:%d\n", static_cast<int>(status.callFlags));
        monitor.lowSamplesNeeded = status.callFlags != 0 ? kLowSamplesInCall : kLowSamples;
    }
    return monitor.lowSamplesNeeded;
}

void checkLowBattery(int value)
{
    std::vector<int>& samples = monitor.lowSamples;
    addSample(samples, "shutdown bat ", value);
    if (const int needed = lowSamplesNeeded(); std::ssize(samples) >= needed) {
        const auto low = std::ranges::count_if(samples, [](int sample) { return sample < kNearlyEmpty; });
        samples.clear();
        if (low > needed / 2) {
            shutDown("Play Shutdown Alert Tone\n");
            return;
        }
    }
    if (samples.size() % 2 == 0) {
        nprintf("Play LowBattery Alert Tone\n");
        warnOfLowBattery();
    }
}

void advanceState(int value, bool onCharger)
{
    if (monitor.state == State::Normal) {
        (onCharger ? watchCharge : watchDischarge)(value);
    } else if (monitor.state == State::SlowChargeCheck && onCharger) {
        checkSlowCharge(value);
    } else if (monitor.state == State::SlowChargeCheck) {
        monitor.slowChargeSamples.clear();
        monitor.state = State::Normal;
    } else if (!onCharger) {
        checkLowBattery(value);
    } else {
        monitor.lowSamples.clear();
        monitor.lowSamplesNeeded = 0;
        monitor.state = State::Normal;
    }
}

bool isAcceptable(int value)
{
    if (!isPlausible(value)) {
        nprintf("**** err bat:%d\n", value);
        return false;
    }
    const int step = value - monitor.filtered;
    if (monitor.state == State::StartUp || std::abs(step) <= kLargestStep)
        return true;
    nprintf("**** err bat[%d:%d:%d]\n", value, monitor.filtered, step);
    return false;
}

/// The gap between a level's two thresholds keeps the icon from flickering.
int levelFor(int value, int level)
{
    const bool onCharger = IsBatteryChargerConeccted();
    while (isLevel(level)) {
        nprintf("**** saveBatteryLevel[%d:%d:%d]\n", onCharger, level, value);
        if (value > kLevels[level].upAbove(onCharger))
            nprintf("**** batterylevelup:%d\n", ++level);
        else if (value < kLevels[level].downBelow(onCharger))
            nprintf("**** batteryleveldown:%d\n", --level);
        else
            break;
    }
    return std::clamp<int>(level, 0, BATTERY_LEVEL_MAX);
}

/// Asks for the next reading of a series, and returns the seconds until the one after it.
int requestSample(const char* series, int seconds)
{
    plat_log(LOG_DEBUG, "<-|%s batimer BatteryChecking at %s \n", series, GUI_logTime().c_str());
    AUD_MT_GetBatteryLevel();
    return seconds;
}

void countLowCheck(int level)
{
    if (level != kWarningLevel || IsBatteryChargerConeccted()) {
        timer.lowChecks = 0;
        return;
    }
    nprintf("Low Battery![%d]", timer.lowChecks);
    if (++timer.lowChecks == kChecksPerWarning) {
        timer.lowChecks = 0;
        warnOfLowBattery();
    }
}

/// Asks for a routine reading, and returns the seconds until the next.
int requestRoutineReading()
{
    const int level = getBatteryLevel();
    plat_log(LOG_DEBUG, "<-|battimer cbl:%d BatteryChecking at %s \n", level, GUI_logTime().c_str());
    AUD_MT_GetBatteryLevel();
    const int minutes =
        isLevel(level) ? kLevels[level].checkMinutes(getChargingStatus() == CHARGING_STATUS_CHARGING) : 1;
    nprintf("Next Battery Checking would be %d seconds later.[%d]\n", minutes * kSecondsPerMinute, level);
    countLowCheck(level);
    return minutes * kSecondsPerMinute;
}

int requestReading()
{
    switch (monitor.state) {
    case State::StartUp: return requestSample("init", 1);
    case State::SlowChargeCheck: return requestSample("slowchg", kSecondsPerMinute);
    case State::Low: return requestSample("shutdown", kSecondsPerMinute);
    default: return requestRoutineReading();
    }
}

}  // namespace

int BAT_processRawValue(int& value)
{
    if (!GUI_isDisplayOff() && value <= std::numeric_limits<int>::max() - kDisplayLoad)
        value += kDisplayLoad;
    plat_log(LOG_DEBUG, "**** raw value:%d\n", value);
    const bool onCharger = IsBatteryChargerConeccted();
    if (onCharger)
        followChargingStatus(getChargingStatus());
    if (!isAcceptable(value)) {
        value = monitor.filtered;
        return -1;
    }
    if (monitor.state == State::StartUp) {
        averageStartUp(value, onCharger);
    } else {
        value = monitor.filtered = (value + (kFilterLength - 1) * monitor.filtered) / kFilterLength;
        advanceState(value, onCharger);
    }
    return 0;
}

void BAT_updateBatteryLevel(int value)
{
    // A reading that was rejected before any was accepted says nothing about the battery.
    if (value == 0)
        return;
    const int stored = getBatteryLevel();
    const std::int32_t level = levelFor(value, stored);
    nprintf("|->recvBatteryLevel[cbv:%d, cbl:%d, sbl:%d]\n", value, level, stored);
    if (level == stored)
        return;
    nprintf("update battery level\n");
    setBatteryLevel(level);
    sendEventToEvMgr(EVMGR_CLASS_BATTERY, 1, &level, 0);
    if (!GUI_flags().chargerMode)
        BAS_showStatusBar();
}

void BAT_onBatteryTimer()
{
    const State last = std::exchange(timer.lastState, monitor.state);
    const bool changed = last != monitor.state;
    if (changed)
        nprintf("**** batchkstate change<%d:%d>\n", static_cast<int>(last), static_cast<int>(monitor.state));
    timer.requestsAllowed = monitor.state == State::Normal;
    timer.countdown = changed || timer.countdown <= 0 ? requestReading() : timer.countdown - 1;
}

void BAT_requestLevel()
{
    if (timer.requestsAllowed)
        AUD_MT_GetBatteryLevel();
}

void BAT_setChargingMode(bool fast)
{
    const std::lock_guard guard(charger.lock);
    nprintf("setchargingmode[%d:%d]\n", fast, charger.fast);
    if (std::exchange(charger.fast, fast) == fast)
        return;
    for (const int request : {kPowerChargeCurrent, kPowerChargeLimit}) {
        std::int32_t word = fast;
        tps_ioctl(request, &word);
    }
    nprintf("**** set %s/AC mode\n", fast ? "1A" : "500mA");
}

void BAT_showLowBatteryPrompt(bool shuttingDown)
{
    const Phrase phrase = shuttingDown ? Phrase::LowBatteryShuttingDown : Phrase::BatteryLow;
    SendStatusPromptIdToGui(PROMPT_KIND_TIMED, kPromptId, 1, kPromptSeconds, 0, phraseId(phrase));
}

void BAT_appendTimestamp(const char* path)
{
    constexpr off_t kMaxFileSize = 2048;
    const UniqueFd file(plat_open(path, O_WRONLY | O_CREAT | O_APPEND, 0644));
    if (!file || (lseek(file.get(), 0, SEEK_END) >= kMaxFileSize && ftruncate(file.get(), 0) != 0))
        return;
    const std::time_t now = GUI_currentTime();
    std::tm local = {};
    char line[32] = {};
    std::strftime(line, sizeof line, "%Y-%m-%d %H:%M:%S\n", localtime_r(&now, &local));
    dprintf(file.get(), "%s", line);
}
