/*
 * Turns protocol numbers into text by position in constant tables, one table per enum. The four
 * functions differ only in table, catch-all text and first number, and leave the range check to
 * sec_nameOf. The texts are static, so callers may keep the pointers.
 */
#include "secd_reqApi/sec_req_names.h"

#include "secd_common/sec_names.h"

namespace {

// The order must follow SecurityRequestType, beginning with SetMode.
constexpr const char* kTypeNames[] = {"SET_MODE",    "CTL_UPDATE", "CTL_DELETE", "LOOKUP_SRVR", "VERIFY_FILE",
                                      "CTL_INFO",    "CERT_INFO",  "ADD_ENTITY", "DEL_ENTITY",  "CTL_ITEM",
                                      "DRQS_CLEAR",  "DRQS_SET",   "DRQS_GET",   "DRQS_START",  "DRQS_CANCEL",
                                      "DRQS_STATUS", "RAND_BYTES"};

// Names are not unique: OK stands at positions 0 and 7, FAILED at 1 and 5. Log the number as well
// where the difference matters. The result fields of the layouts take their names from here too.
constexpr const char* kStatusNames[] = {
    "OK",          "FAILED",     "WAITING",          "ABORTED",       "FAILED_NO_CTL", "FAILED",
    "OK_INITIAL",  "OK",         "UPDATED",          "SECURE",        "NONSECURE",     "NOT_FOUND",
    "VFY_SUCCESS", "VFY_FAILED", "VFY_DECR_SUCCESS", "FILE_NOT_ENCR", "PKEY_MISMATCH", "DECR_FAILED"};

// The order must follow DrqsProgress, since a text inserted in the middle would shift the meaning
// of all later ones.
constexpr const char* kProgressTexts[] = {"NONE",
                                          "LSC operation started",
                                          "Connecting to DRQS server",
                                          "Failed conn to DRQS server",
                                          "Connected to DRQS server",
                                          "Authenticating with DRQS",
                                          "LSC  authentication error",
                                          "Generating key for LSC",
                                          "LSC Key Gen failed",
                                          "LSC operation in progress",
                                          "Retrying...Please wait",
                                          "LSC operation cancelled",
                                          "LSC operation aborted",
                                          "LSC operation timed out",
                                          "LSC operation failed",
                                          "Success",
                                          "LSC installed",
                                          "LSC updated",
                                          "LSC deleted"};

constexpr const char* kEndReasonNames[] = {"END_NA", "END_NO_ACTION", "END_CERT_UPDATE"};

}  // namespace

// The number of SetMode is passed as the first one, so the table needs no filler for numbers below
// it.
const char* secReq_typeName(SecurityRequestType type)
{
    return sec_nameOf(kTypeNames, static_cast<int>(type), "UNKNOWN", static_cast<int>(SecurityRequestType::SetMode));
}

const char* secRep_statusName(SecStatus status)
{
    return sec_nameOf(kStatusNames, static_cast<int>(status), "???");
}

const char* secReq_drqsStatusName(DrqsProgress status)
{
    return sec_nameOf(kProgressTexts, static_cast<int>(status), "UNKNOWN");
}

// Counting starts at NotEnded, which therefore reads END_NA.
const char* secReq_drqsReasonName(DrqsEndReason reason)
{
    return sec_nameOf(kEndReasonNames, static_cast<int>(reason), "END_UNEXPECTED",
                      static_cast<int>(DrqsEndReason::NotEnded));
}
