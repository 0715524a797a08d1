// What is known of the trust list and of the telephone's certificates.
#include "secd_reqApi/sec_exchange.h"
#include "secd_reqApi/sec_req_api.h"

namespace {

constexpr char kLogSource[] = "secd_reqApi/sec_req_api_info";

}  // namespace

SecStatus secReq_getCTLInfo(CtlInfo* info)
{
    if (!info)
        return secReq_refuse("NULL arg");
    *info = {};
    SecExchange exchange(kLogSource, __func__);
    if (!exchange.send(SecurityRequestType::CtlInfo, kSecNormalLimit))
        return SecStatus::Failed;
    const SecStatus status = exchange.receiveRecord(*info);
    secReq_boundAll(info->hash, info->signer, info->issuer, info->serial);
    return status;
}

SecStatus secReq_getCertInfo(CertType type, CertInfo* info)
{
    if (!info)
        return secReq_refuse("NULL arg");
    *info = {};
    info->type = type;
    if (type != CertType::Mic && type != CertType::Lsc)
        return secReq_refuse("invalid cert type");
    SecExchange exchange(kLogSource, __func__);
    if (!exchange.sendRecord(SecurityRequestType::CertInfo, kSecNormalLimit, type))
        return SecStatus::Failed;
    const SecStatus status = exchange.receiveRecord(*info);
    secReq_boundAll(info->hash, info->subject, info->issuer, info->serial);
    return status;
}
