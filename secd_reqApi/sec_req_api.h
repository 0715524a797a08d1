// What a process can ask of the security daemon: about the trust list, the certificates and enrolment.
//
// Each function waits for the reply. It returns SecStatus::Ok or, with the reason in secErr_getLast, SecStatus::Failed
// (or another status of the daemon's). In a record that it fills, texts are terminated and a length that its field
// could not hold is 0.
#pragma once

#include "secd_common/sec_protocol.h"

/// Has the daemon fetch and apply the trust list, however long that takes. Returns one of the five update results, or
/// Failed. `tftpError` gets the TFTP error code when the fetch had one, else 0.
SecStatus secReq_CTLupdate(int* tftpError);

/// Has the daemon delete the trust list.
SecStatus secReq_CTLdelete();

/// Looks a server up in the trust list: Secure, NonSecure or NotFound (also when no good reply came); Failed when the
/// question could not be asked.
SecStatus secReq_LookupSrvr(const char* name, SecServerType type);

/// Reads entry 0 to kMaxCtlIndex of the trust list.
SecStatus secReq_getCTLItem(int index, CtlItemInfo* item);

/// Reads what is known of the trust list as a whole.
SecStatus secReq_getCTLInfo(CtlInfo* info);

/// Reads what is known of one of the telephone's certificates.
SecStatus secReq_getCertInfo(CertType type, CertInfo* info);

/// Empties, adds to and reads the daemon's table of proxy servers.
SecStatus secReq_clearDrqs();
SecStatus secReq_setDrqs(const DrqsServerEntry* entry);
SecStatus secReq_getDrqs(int index, DrqsServerEntry* entry);

/// Starts an enrolment. The string may be null, and is cut to 63 characters.
SecStatus secReq_initiateDrqs(DrqsAuthMode mode, DrqsInitReason reason, const char* authString);

/// The same, as a manual enrolment when there is a string and as an automatic one otherwise.
SecStatus secReq_startDrqs(DrqsAuthMode mode, const char* authString);

/// Cancels a running enrolment.
SecStatus secReq_cancelDrqs();

/// Reads how far the enrolment has come. When the daemon does not say, gives Ok and the last state known.
SecStatus secReq_getDrqsStatus(DrqsStatus* status);
