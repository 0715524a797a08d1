// A thin socket layer over BSD sockets. Descriptors, families, protocols and flags count as signed 16-bit values, and
// lengths as unsigned ones. Unless it says otherwise, a function returns what its system call returns.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

typedef enum NuSocketType {
    NU_TYPE_STREAM = 0,
    NU_TYPE_DGRAM = 1,
    NU_TYPE_RAW = 2,
    NU_TYPE_SEQPACKET = 3,
    NU_TYPE_RDM = 4
} NuSocketType;

/// The results of NU_Select.
enum { NU_SUCCESS = 0, NU_FAILURE = -1, NU_TIMEOUT = -47 };

/// The command of NU_Fcntl that clears the file status flags.
enum { NU_SETFLAG = 1 };

/// A peer. Port and address are in host order.
typedef struct NuAddress {
    int16_t family;
    uint16_t port;
    uint32_t address;
} NuAddress;
static_assert(sizeof(NuAddress) == 8 && offsetof(NuAddress, address) == 4, "NuAddress layout");

/// A set of descriptors 0 to 1,023.
typedef struct NuFdSet {
    uint32_t words[32];
} NuFdSet;
static_assert(sizeof(NuFdSet) == 128, "NuFdSet layout");

/// Opens a socket of a NuSocketType; any other type is the system's own.
int NU_Socket(int family, int type, int protocol);

/// Connects to an IPv4 peer.
int NU_Connect(int fd, const NuAddress* peer);

/// Sends; a closed connection is an error and never a signal.
int NU_Send(int fd, const void* data, int length, int flags);

/// Receives.
int NU_Recv(int fd, void* buffer, int size, int flags);

/// Waits for up to `ticks` of 10 ms; a set may be null. An interrupted wait counts as NU_TIMEOUT.
int NU_Select(int count, NuFdSet* readable, NuFdSet* writable, NuFdSet* failed, unsigned ticks);

/// Closes.
int NU_Close_Socket(int fd);

/// 1 for a descriptor that is not negative, else 0.
int NU_Is_Connected(int fd);

/// There is never anything to flush; returns 0.
int NU_Push(int fd);

/// fcntl with the argument 0, whatever `value` is.
int NU_Fcntl(int fd, int command, int value);

/// Set and clear the non-blocking flag. They return 1 when the descriptor is as asked afterwards, else 0.
int NU_SetFlag_Nonblocking(int fd);
int NU_SetFlag_Blocking(int fd);

/// Empties a set.
void NU_FD_Init(NuFdSet* set);

/// Adds a descriptor to a set.
void NU_FD_Set(int fd, NuFdSet* set);

/// 1 when a descriptor is in a set, else 0.
int NU_FD_Check(int fd, const NuFdSet* set);

/// Consumes the next datagram and returns its type-of-service byte: -1 when it has none, -2 when there is no datagram.
/// Not in lib5183-b.
int getDSCPValue(int fd);

/// The library has no TFTP client: these two return 0, which means failure.
int tftpSetSource(uint32_t address, int port);
int tftpGet(const char* path, char* buffer, int size);

/// These two do nothing and return their argument.
int tftpCloseSource(int source);
int NU_Dhcp_Release(int value);

/// Does nothing and returns 0.
int ipcheck(void);

LIB5183_END_DECLS
