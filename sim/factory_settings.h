// What a simulated telephone holds when it leaves the factory and has joined its first network.
#pragma once

#include "lib5183/config_segment.h"

#include <string>

/// The whole configuration, with its URLs still empty.
CfgSegment SIM_factorySettings();

/// Points the services, directories and authentication URLs at the simulator's web server.
void SIM_pointUrlsAt(URLSettings& urls, const std::string& baseUrl);

/// Writes the files that the telephone's other processes keep: leases, ring lists, load history, boot loader.
void SIM_writeSystemFiles();

/// An address in the byte order of the configuration records.
std::uint32_t SIM_address(const char* dotted);
