// Small actions on the telephone itself that go with the settings.
#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Mutes or unmutes the microphone and records it for the status line.
void SET_setMute(bool on);

/// Restores the factory defaults and has the telephone restarted.
void SET_factoryReset();

/// Two lower-case hexadecimal digits for each byte.
std::string APP_hexEncode(std::span<const std::uint8_t> bytes);
