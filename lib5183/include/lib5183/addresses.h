// IPv4 addresses to and from their dotted form.
//
// "Bytes" are the four bytes of an address in network order, and may lie in a uint32_t. The five-field form adds a
// port: two more bytes, the most significant first, and one more dotted number.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// The room for a dotted address, without and with a port.
enum { IP_TEXT_SIZE = 16, IP_PORT_TEXT_SIZE = 22 };

/// A place for the telephone's own address, as bytes. The library itself leaves it 0.0.0.0.
extern uint8_t ip_addr[4];

/// A number in decimal; any base but 10 gives an empty text. Returns `out`.
char* itoa(int value, char* out, int base);

/// The first `fields` (up to 5) fields of the bytes, joined by dots. Returns `out`.
char* IpAddrToString_(const void* bytes, char* out, int fields);

/// The dotted form of four bytes; empty for 0.0.0.0. Returns `out`.
char* IpAddrToString(const void* bytes, char* out);

/// The dotted form of an address in host order. Returns `out`.
char* HostIpAddrToString(uint32_t address, char* out);

/// Reads 4 or 5 dotted fields, keeping the low byte of each address field; "0" stands for all zeros. Returns 1, or 0
/// and leaves the bytes alone.
int StringToIpAddr_(void* bytes, const char* text, int fields);

/// Reads four dotted fields. Returns 1 or 0.
int StringToIpAddr(void* bytes, const char* text);

/// The address of a host that is given in dotted form; names are not resolved. Returns 1 or 0.
int URL2Ip(const char* host, void* bytes);

/// Splits six bytes into four of address and two of port, as they stand.
void getIpAndPort(const void* source, void* address, void* port);

LIB5183_END_DECLS
