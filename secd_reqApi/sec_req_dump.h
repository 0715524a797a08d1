// Readable dumps of the datagrams, for debugging. Authentication strings and random bytes never appear in them.
#pragma once

#include <cstdint>
#include <span>

/// Logs a request field by field and, when asked, in hexadecimal.
void secReq_dumpReq(std::span<const std::uint8_t> request, bool withHex);

/// Logs a reply likewise.
void secReq_dumpRep(std::span<const std::uint8_t> reply, bool withHex);
