// Updating, deleting and searching the trust list.
#include "platform/platform.h"
#include "secd_reqApi/sec_exchange.h"
#include "secd_reqApi/sec_req_api.h"

#include <syslog.h>

namespace {

constexpr char kLogSource[] = "secd_reqApi/sec_req_api_ctl";

int tftpErrorOf(const SecReplyHeader& header)
{
    plat_log(LOG_DEBUG, "CTLFile update failed errcode=%d and errsubcode=%d\n", static_cast<int>(header.errorClass),
             header.subError);
    if (header.errorClass != SecErrorClass::Tftp)
        return 0;
    plat_log(LOG_WARNING, "TFTP operation failed during CTL Update, tftperr=%d", header.subError);
    return header.subError;
}

}  // namespace

SecStatus secReq_CTLupdate(int* tftpError)
{
    *tftpError = 0;
    SecExchange exchange(kLogSource, __func__);
    if (!exchange.send(SecurityRequestType::CtlUpdate, kSecNoLimit))
        return SecStatus::Failed;
    SecStatus result = SecStatus::Failed;
    const SecStatus status = exchange.receiveRecord(result);
    const SecReplyHeader& header = exchange.reply().header;
    plat_log(LOG_DEBUG, " CTLUPdate Req response, st=%d,errcode=%d and errsubcode=%d\n", header.status,
             static_cast<int>(header.errorClass), header.subError);
    if (status != SecStatus::Ok)
        return status;
    *tftpError = tftpErrorOf(header);
    return result;
}

SecStatus secReq_CTLdelete()
{
    return SecExchange(kLogSource, __func__).command(SecurityRequestType::CtlDelete, kSecNormalLimit);
}

SecStatus secReq_LookupSrvr(const char* name, SecServerType type)
{
    if (textView(name).empty())
        return secReq_refuse("bad srvr name");
    LookupRequest request = {type, {}};
    std::ranges::copy(textHead(name, sizeof request.name), request.name);
    SecExchange exchange(kLogSource, __func__);
    if (!exchange.sendRecord(SecurityRequestType::LookupServer, kSecNormalLimit, request))
        return SecStatus::Failed;
    LookupReply reply = {};
    return exchange.receiveRecord(reply) == SecStatus::Ok ? reply.result : SecStatus::NotFound;
}

SecStatus secReq_getCTLItem(int index, CtlItemInfo* item)
{
    if (!item)
        return secReq_refuse("NULL arg");
    if (index < 0 || index > kMaxCtlIndex)
        return secReq_refuse("invalid index");
    *item = {};
    item->type = CtlItemType::None;
    SecExchange exchange(kLogSource, __func__);
    if (!exchange.sendRecord(SecurityRequestType::CtlItem, kSecNormalLimit, index))
        return SecStatus::Failed;
    const SecStatus status = exchange.receiveRecord(*item);
    secReq_boundAll(item->address, item->dnsName);
    return status;
}
