// What a simulated telephone holds when it leaves the factory and has joined its first network.
#pragma once

#include "lib5183/config_segment.h"

#include <optional>
#include <string>

/// The URLs that a simulator's user chose for a run. One not given stays as the root holds it; an empty services or
/// directories URL is the simulator's own page again, and an empty idle URL none.
struct SimUrlChoices {
    std::optional<std::string> services, directories, idle;
    std::optional<int> idleTimeout;  ///< seconds
};

/// Seconds of idle time before the idle URL loads, when an idle URL is chosen and no time is.
constexpr int kSimIdleTimeout = 30;

/// The whole configuration, with its URLs still empty.
CfgSegment SIM_factorySettings();

/// Takes the choices, then points each of the services, directories and authentication URLs that is still empty at
/// the simulator's web server.
void SIM_pointUrlsAt(URLSettings& urls, const std::string& baseUrl, const SimUrlChoices& choices = {});

/// Empties the URLs that point at this simulator's web server, since the next run may listen on another port.
void SIM_forgetOwnUrls(URLSettings& urls, const std::string& baseUrl);

/// Writes the files that the telephone's other processes keep: leases, ring lists, load history, boot loader.
void SIM_writeSystemFiles();

/// An address in the byte order of the configuration records.
std::uint32_t SIM_address(const char* dotted);
