#include "secd_reqApi/sec_exchange.h"

#include "secd_common/sec_err.h"
#include "secd_common/sec_log.h"

namespace {

SecStatus failInternally(SecInternalError error, const char* text)
{
    secErr_setLast(SecErrorClass::Internal, static_cast<int>(error), text);
    return SecStatus::Failed;
}

}  // namespace

SecStatus secReq_refuse(const char* why)
{
    return failInternally(SecInternalError::BadArgument, why);
}

SecExchange::SecExchange(const char* source, const char* function) : slot_(allocSecReq())
{
    secErr_clearLast();
    if (slot_)
        return;
    secLog_begin(SecLogType::Error, source, __LINE__, function);
    secLog_message("** resource busy, last request pending");
    failInternally(SecInternalError::ResourceBusy, "resource busy");
}

SecExchange::~SecExchange()
{
    if (slot_)
        freeSecReq(slot_);
}

bool SecExchange::send(SecurityRequestType type, int seconds, std::span<const std::byte> body)
{
    if (!slot_)
        return false;
    std::ranges::copy(body, std::as_writable_bytes(std::span(slot_->request.body)).begin());
    slot_->request_len = static_cast<int>(sizeof(SecRequestHeader) + body.size());
    return sendSecReq(slot_, type, seconds) == SecStatus::Ok;
}

SecStatus SecExchange::receive(std::span<std::byte> body)
{
    if (const SecStatus status = recvSecRep(slot_); status != SecStatus::Ok)
        return status;
    if (slot_->reply_len < static_cast<int>(sizeof(SecReplyHeader) + body.size()))
        return failInternally(SecInternalError::BadReply, "bad reply size");
    std::ranges::copy(std::as_bytes(std::span(slot_->reply.body).first(body.size())), body.begin());
    return SecStatus::Ok;
}

SecStatus SecExchange::command(SecurityRequestType type, int seconds)
{
    return send(type, seconds) ? receive() : SecStatus::Failed;
}
