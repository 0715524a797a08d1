// Enrolment for a locally significant certificate, and the table of the proxies that it goes through.
#include "platform/platform.h"
#include "secd_common/sec_err.h"
#include "secd_common/sec_log.h"
#include "secd_reqApi/sec_exchange.h"
#include "secd_reqApi/sec_req_api.h"

#include <syslog.h>
#include <utility>

namespace {

constexpr char kLogSource[] = "secd_reqApi/sec_req_api_drqs";
constexpr int kMaxBusyAnswers = 10;
constexpr DrqsStatus kUnknownStatus = {"", DrqsProgress::Unknown, DrqsEndReason::NotEnded};

struct {
    DrqsStatus status = kUnknownStatus;
    int busyAnswers = 0;
} known;

/// What to report when the status request has just failed.
DrqsStatus guessStatus()
{
    const SecurityError error = secErr_getLast();
    const bool busy = error.errorClass == SecErrorClass::Internal &&
                      error.subError == static_cast<int>(SecInternalError::ResourceBusy);
    if (busy && ++known.busyAnswers > kMaxBusyAnswers) {
        DrqsStatus last = std::exchange(known, {}).status;
        last.status = DrqsProgress::Unknown;
        last.reason = DrqsEndReason::Unexpected;
        return last;
    }
    if (!busy && known.status.status >= DrqsProgress::None)
        known.status.reason = DrqsEndReason::Unexpected;
    return known.status;
}

}  // namespace

SecStatus secReq_clearDrqs()
{
    return SecExchange(kLogSource, __func__).command(SecurityRequestType::DrqsClear, kSecDrqsLimit);
}

SecStatus secReq_setDrqs(const DrqsServerEntry* entry)
{
    if (!entry)
        return secReq_refuse("null info arg");
    if (entry->port < 0 || entry->priority < 0)
        return secReq_refuse("bad port/prio arg");
    SecExchange exchange(kLogSource, __func__);
    return exchange.sendRecord(SecurityRequestType::DrqsSet, kSecDrqsLimit, *entry) ? exchange.receive()
                                                                                    : SecStatus::Failed;
}

SecStatus secReq_getDrqs(int index, DrqsServerEntry* entry)
{
    if (!entry)
        return secReq_refuse("null info arg");
    if (index < 0)
        return secReq_refuse("bad index arg");
    SecExchange exchange(kLogSource, __func__);
    if (!exchange.sendRecord(SecurityRequestType::DrqsGet, kSecDrqsLimit, index))
        return SecStatus::Failed;
    DrqsGetReply reply = {};
    const SecStatus status = exchange.receiveRecord(reply);
    std::memcpy(entry, &exchange.reply().body[offsetof(DrqsGetReply, entry)], sizeof *entry);
    secReq_boundAll(entry->address, entry->dnsName);
    if (status != SecStatus::Ok || reply.index == index)
        return status;
    SEC_LOG(Error, "requested index %d, got index %d, ignoring", index, reply.index);
    return SecStatus::Failed;
}

SecStatus secReq_initiateDrqs(DrqsAuthMode mode, DrqsInitReason reason, const char* authString)
{
    plat_log(LOG_DEBUG, "secReq_initiateDrqs initReason=%d,mode=%d\n", static_cast<int>(reason),
             static_cast<int>(mode));
    DrqsStartRequest request = {mode, reason, {}};
    if (copyText(request.authString, textView(authString)) < textView(authString).size())
        SEC_LOG(Warning, "auth string is too big");
    SecExchange exchange(kLogSource, __func__);
    if (!exchange.sendRecord(SecurityRequestType::DrqsStart, kSecDrqsLimit, request))
        return SecStatus::Failed;
    const SecStatus status = exchange.receive();
    if (status == SecStatus::Ok)
        known = {.status = {"", DrqsProgress::Started, DrqsEndReason::NotEnded}};
    return status;
}

SecStatus secReq_startDrqs(DrqsAuthMode mode, const char* authString)
{
    const bool manual = !textView(authString).empty();
    SEC_LOG(Warning, "assuming DRQS_REASON_%s", manual ? "MANUAL" : "AUTO");
    return secReq_initiateDrqs(mode, manual ? DrqsInitReason::Manual : DrqsInitReason::Auto, authString);
}

SecStatus secReq_cancelDrqs()
{
    return SecExchange(kLogSource, __func__).command(SecurityRequestType::DrqsCancel, kSecDrqsLimit);
}

SecStatus secReq_getDrqsStatus(DrqsStatus* status)
{
    if (!status)
        return secReq_refuse("null status arg");
    *status = kUnknownStatus;
    SecExchange exchange(kLogSource, __func__);
    const SecStatus result = exchange.send(SecurityRequestType::DrqsStatus, kSecDrqsLimit)
                                 ? exchange.receiveRecord(*status)
                                 : SecStatus::Failed;
    secReq_bound(status->address);
    if (result == SecStatus::Ok)
        known = {.status = *status};
    else if (result == SecStatus::Failed)
        *status = guessStatus();
    else
        return result;
    return SecStatus::Ok;
}
