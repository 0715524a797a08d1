// The telephone's devices and kernel entries: their paths, the requests that plat_ioctl takes, and their arguments.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr const char* kFrameBufferDevice = "/dev/fb0";
constexpr const char* kKeypadDevice = "/dev/input/event1";
constexpr const char* kPowerDevice = "/dev/TPS";
constexpr const char* kDspDevice = "/dev/misc/dsp";
constexpr const char* kClockEntry = "/proc/vlox_tod";
constexpr const char* kCookieEntry = "/proc/vlox_cookie";
constexpr const char* kFlashEntry = "/proc/vlox_mtd";

/// The frame buffer holds rows of RGB565 pixels without padding.
constexpr int kDisplayWidth = 176;
constexpr int kDisplayHeight = 220;
constexpr std::size_t kFrameBufferBytes = sizeof(std::uint16_t) * kDisplayWidth * kDisplayHeight;

/// Requests to kFrameBufferDevice. Only the brightness takes an argument, one int.
enum DisplayRequest : unsigned long {
    kDisplayPanelOff = 0x360,
    kDisplayPanelOn = 0x361,
    kDisplayBrightness = 0x720,
    kDisplayBacklightOff = 0x730,
    kDisplayBacklightOn = 0x731,
};

/// Requests to kPowerDevice. Each takes a pointer to one int, or to four for the vibrator, LED and WLAN mode.
enum PowerRequest : unsigned long {
    kPowerSetBootFlag = 16,
    kPowerGetBootFlag = 17,
    kPowerGetConnections = 18,
    kPowerVibrator = 21,
    kPowerLed = 22,
    kPowerFirstControl = 23,
    kPowerLastControl = 30,
    kPowerChargeCurrent = 38,
    kPowerChargeLimit = 39,
    kPowerGetCharging = 40,
    kPowerWlanMode = 41,
};

/// Bits of the answer to kPowerGetConnections. The dock and USB count only together with external power.
enum PowerConnection : std::int32_t { kExternalPower = 1 << 0, kDockConnected = 1 << 2, kUsbConnected = 1 << 3 };

/// Requests to kClockEntry. Each takes two 32-bit words: seconds and microseconds.
enum ClockRequest : unsigned long { kClockReadSystem = 0x8001, kClockReadWall = 0x8002, kClockSetWall = 0x8003 };

/// The request to kCookieEntry that stores the boot reason in one int.
constexpr unsigned long kCookieReadBootReason = 0x1000;
constexpr std::int32_t kBootedOnCharger = 1;

/// Requests to kFlashEntry.
enum FlashRequest : unsigned long { kFlashProtect = 0x40084D05, kFlashUnprotect = 0x40084D06 };

/// Requests to kDspDevice.
enum DspRequest : unsigned long {
    kDspAddTimer = 10,     ///< takes a DspTimerRegistration
    kDspDeleteTimer = 11,  ///< takes the timer id itself, not a pointer
    kDspSetTimer = 12,     ///< takes a DspTimerProgram
    kDspWaitTimer = 13,    ///< takes a DspTimerFiring, blocks, and returns the firing's queue id
    kDspAddQueue = 15,     ///< takes 16 bytes of scratch and returns the new queue's id
    kDspDeleteQueue = 16,  ///< takes a pointer to the queue id
};

/// The driver hands the record, callback and argument words back untouched when the timer fires.
struct DspTimerRegistration {
    std::uint32_t recordThenTimerId;
    std::int32_t queueId;
    std::uint32_t callback;
    std::int32_t a, b;
    std::uint32_t argument;
};
static_assert(sizeof(DspTimerRegistration) == 24);

struct DspTimerProgram {
    std::int32_t timerId, oneShotMs, periodMs, enable;
};
static_assert(sizeof(DspTimerProgram) == 16);

struct DspTimerFiring {
    std::uint32_t queueIdThenCallback;
    std::uint32_t argument;
    std::int32_t timerId;
    std::uint32_t record;
    std::int32_t status;
};
static_assert(sizeof(DspTimerFiring) == 20);

/// The status of a firing that only says that the device was hung up.
constexpr std::int32_t kDspHungUp = 16;
