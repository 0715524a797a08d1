// The other side of the host flavour: what the simulator and the tests use to play the machine under a root.
#pragma once

#include <cstdint>

/// The system log, one line for each message: "identity <priority> text".
constexpr const char* kHostLogFile = "/var/log/messages";

/// One line for each request that changes a device: its path, the request and the argument's words, in decimal.
constexpr const char* kHostDeviceJournal = "/var/log/devices";

/// One line with the number of each signal sent to the init process.
constexpr const char* kHostInitSignals = "/var/log/init-signals";

/// The file behind all devices, which holds one HostHardware. A device is present when its own file exists.
constexpr const char* kHostHardwareFile = "/dev/hardware";

/// The registers of the simulated hardware. Each has one writer, so they are shared a word at a time without a lock.
struct HostHardware {
    // Set by the simulator.
    std::int32_t connections;  ///< PowerConnection bits
    std::int32_t charging;
    std::int32_t bootReason;
    // Set through the devices.
    std::int32_t bootFlag;
    std::int32_t vibrator;
    std::int32_t panelOff;
    std::int32_t backlightOff;
    std::int32_t brightness;
    std::int32_t wallClockOffset;  ///< seconds ahead of this machine's clock
};
static_assert(sizeof(HostHardware) == 36);

using HostRegister = std::int32_t HostHardware::*;

#pragma GCC visibility push(default)
extern "C" {

/// One register; 0 until it was set.
std::int32_t host_readRegister(HostRegister which);
void host_writeRegister(HostRegister which, std::int32_t value);

/// Removes every System V object of the root and gives up its range of keys.
void host_releaseKeys();
}
#pragma GCC visibility pop

/// Appends to a file under the root in one write. For the host flavour's own use.
void host_append(const char* path, const char* text, int length);

/// The timer driver behind kDspDevice. For the host flavour's own use.
int host_dspRequest(int fd, unsigned long request, void* argument);
