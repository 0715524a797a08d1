// Small socket and address helpers of the security client. Failures go to its own log.
#pragma once

#include <string>
#include <string_view>

/// Whether a descriptor blocks; false also when that cannot be told.
bool isBlocking(int fd);

/// Each returns 0, or 1 on failure.
int setBlocking(int fd);
int setNonBlocking(int fd);

/// Whether a text holds a '/'.
bool sec_hasSlash(std::string_view text);

/// Whether the first 16 characters of a text are four decimal fields of 0 to 255, joined by dots.
bool sec_isDottedQuad(std::string_view text);

/// The first IPv4 address of a host, dotted; empty for null or a name that does not resolve.
std::string sec_hostToAddr(const char* host);

/// The name of a dotted address, from its first letter on and at most 63 characters; empty when it has none.
std::string sec_addrToHost(const char* address);
