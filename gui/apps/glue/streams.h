// The RTP streams that XML services start outside a call. For the thread that owns the screen.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

#include <cstdint>
#include <string_view>

enum class StreamDirection { Receive = 0, Transmit = 1 };

/// What a stream URI names.
struct StreamAddress {
    std::uint32_t address = 0;  ///< In network order; 0 when the host is not a dotted address.
    int port = 0;
    int volume = 0;  ///< In percent, up to 100; 0 when none is given.
};

/// Reads "//host:port:volume/...", in which all but the host may be missing.
StreamAddress STRM_parseStreamAddress(std::string_view text);

/// Whether an address, in network or in host order, lies from 225.0.0.0 to 239.255.255.255.
bool STRM_isMulticastAddress(std::uint32_t address);
bool STRM_isMulticastHostOrder(std::uint32_t address);

/// Opens a stream. A receive stream with port 0 gets its port from the audio process.
void STRM_startRtpStream(StreamDirection direction, std::uint32_t address, int port);

/// Closes a stream, whether or not it is open.
void STRM_stopRtpStream(StreamDirection direction);

/// Restores the volume and closes both streams, unless they are locked.
void STRM_stopAllStreams();

/// Whether the stream in one direction is open, and whether either is.
bool STRM_isOpen(StreamDirection direction);
bool STRM_isAnyOpen();

/// Locked streams outlive the application that started them.
void STRM_setLocked(bool locked);

/// The local port of the latest receive stream.
int STRM_localReceivePort();
