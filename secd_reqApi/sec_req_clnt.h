// The client end of the exchange with the security daemon: one socket, and one slot that holds a request and its reply.
//
// A request goes: allocSecReq, fill the body and the length, sendSecReq, recvSecRep, read the body, freeSecReq. A
// failure on this side is written into the reply header just as the daemon would write its own, and becomes the last
// error. One thread at a time may use the client.
#pragma once

#include "secd_common/sec_protocol.h"

#include <array>

struct SecRequestDatagram {
    SecRequestHeader header;
    std::array<std::uint8_t, kSecMaxDatagram - sizeof(SecRequestHeader)> body;
};

struct SecReplyDatagram {
    SecReplyHeader header;
    std::array<std::uint8_t, kSecMaxDatagram - sizeof(SecReplyHeader)> body;
};

struct SecRequestSlot {
    bool inUse;
    std::uint32_t id;  ///< of the request last sent; so are the next two
    SecurityRequestType type;
    int maxSeconds;
    SecRequestDatagram request;
    int request_len;  ///< with the header
    SecReplyDatagram reply;
    int reply_len;  ///< with the header
};

/// Opens the socket, unless it is open. Sending does this by itself.
SecStatus secReq_initClient();

/// Closes the socket and removes its file.
void secReq_closeClient();

/// Takes the slot, emptied. Null when it stays taken for 20 seconds.
SecRequestSlot* allocSecReq();

/// Gives the slot back.
void freeSecReq(SecRequestSlot* slot);

/// Fills in the header and sends the request. `seconds` is how long the reply may take; 0 or less is without limit.
SecStatus sendSecReq(SecRequestSlot* slot, SecurityRequestType type, int seconds);

/// Waits for the reply to the request last sent, and returns its status.
SecStatus recvSecRep(SecRequestSlot* slot);
