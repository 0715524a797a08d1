// One request from start to end, as every function of sec_req_api.h runs it.
#pragma once

#include "base/text.h"
#include "secd_reqApi/sec_req_clnt.h"

#include <span>

/// The time limits, in seconds.
constexpr int kSecNoLimit = 0;
constexpr int kSecDrqsLimit = 20;
constexpr int kSecNormalLimit = 120;

/// Records a refused argument as the last error. Returns Failed.
SecStatus secReq_refuse(const char* why);

/// Clears the last error and holds the slot for its own lifetime. Without the slot every step fails.
class SecExchange {
public:
    /// The two texts say in the log who found the slot busy.
    SecExchange(const char* source, const char* function);
    SecExchange(const SecExchange&) = delete;
    SecExchange& operator=(const SecExchange&) = delete;
    ~SecExchange();

    /// Sends a request with these bytes as its body.
    bool send(SecurityRequestType type, int seconds, std::span<const std::byte> body = {});

    template <typename Body>
    bool sendRecord(SecurityRequestType type, int seconds, const Body& body)
    {
        return send(type, seconds, std::as_bytes(std::span(&body, 1)));
    }

    /// Waits for the reply and, when it says Ok, copies its body. An Ok reply too short for that is a failure.
    SecStatus receive(std::span<std::byte> body = {});

    template <typename Body>
    SecStatus receiveRecord(Body& body)
    {
        return receive(std::as_writable_bytes(std::span(&body, 1)));
    }

    /// Sends a request without a body, and waits for a reply without one.
    SecStatus command(SecurityRequestType type, int seconds);

    /// Only after a request was sent.
    const SecReplyDatagram& reply() const { return slot_->reply; }

private:
    SecRequestSlot* slot_;
};

/// Makes fields that the daemon filled safe to use.
template <std::size_t Size>
void secReq_bound(char (&text)[Size])
{
    text[Size - 1] = '\0';
}

template <std::size_t Size>
void secReq_bound(SecBytes<Size>& field)
{
    if (static_cast<std::uint32_t>(field.length) > Size)
        field.length = 0;
}

template <typename... Fields>
void secReq_boundAll(Fields&... fields)
{
    (secReq_bound(fields), ...);
}
