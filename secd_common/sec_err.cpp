#include "secd_common/sec_err.h"

#include "base/text.h"
#include "secd_common/sec_log.h"
#include "secd_common/sec_names.h"

namespace {

constexpr char kLogSource[] = "secd_common/sec_err";
constexpr char kInvalid[] = "INVALID_ERR";
constexpr char kTlsLibraryError[] = "SSL_LIB_ERR";

/// From here on a sub-error is not a TLS alert but the TLS library's packed code: library, function and reason.
constexpr int kFirstTlsLibraryCode = 200;
constexpr int kLibraryShift = 24;
constexpr int kFunctionShift = 12;
constexpr unsigned kFunctionMask = 0xFFF, kReasonMask = 0xFFF;

constexpr const char* kClassNames[] = {"NONE",    "INTERNAL", "SYS",    "CERT", "SSL_HANDSHAKE", "SSL_ALERT",
                                       "SSL_LIB", "CTL",      "VERIFY", "TFTP", "DRQS",          "UNKNOWN_ERR"};

constexpr const char* kInternalNames[] = {"NONE",        "BAD_ARG",     "RESOURCE_BUSY", "ERR_INIT",   "BAD_REQ",
                                          "BAD_REP",     "WRONG_REP",   "TIMEOUT",       "TOO_SMALL",  "TOO_BIG",
                                          "BAD_ADDR",    "UNSUPPORTED", "ERR_EXIT",      "NO_SERVICE", "NOT_ALLOWED",
                                          "NO_RESOURCE", "UNKNOWN_ERR"};

constexpr const char* kCtlNames[] = {
    "NONE",           "NOT_FOUND",     "RESOURCE_BUSY",   "TIMESTAMP_MISMATCH", "CORRUPT",           "NO_MEMORY",
    "HASH_FAILED",    "INVALID_ARG",   "BAD_SIGNER",      "BAD_TIMESTAMP",      "VALIDATION_FAILED", "UPDATE_FAILED",
    "FILE_TOO_SMALL", "SOCK_ERR",      "FILE_UPDATE_ERR", "VERIFY_ERR",         "FILE_IO_ERR",       "PATH_TOO_LONG",
    "PARSE_ERR",      "NAME_TOO_LONG", "UNKNOWN_ERR"};

constexpr const char* kVerifyNames[] = {"NONE",
                                        "NO_CTL",
                                        "CTL_BUSY",
                                        "RESOURCE_BUSY",
                                        "INVALID_PARAM",
                                        "BUFFER_TOO_SMALL",
                                        "FILE_NOT_FOUND",
                                        "FILE_IO_ERR",
                                        "FILE_TOO_SMALL",
                                        "FILE_FMT_ERR",
                                        "FILE_DATA_ERR",
                                        "BAD_SIGNER",
                                        "BAD_DGST_ALG",
                                        "BAD_SIGN_ALG",
                                        "BAD_MOD_LEN",
                                        "SIGNATURE_FAILED",
                                        "TIMESTAMP_FAILED",
                                        "BAD_FILENAME",
                                        "MISC_ERR",
                                        "SIGNER_NOT_IN_CTL",
                                        "BAD_ENC_ALG",
                                        "BAD_ENC_PADLEN",
                                        "BAD_ENC_KEY_USAGE",
                                        "BAD_ENC_KEY_SIZE",
                                        "BAD_ENC_KEY_SOURCE",
                                        "BAD_ENC_KEY",
                                        "BAD_ENC_IV",
                                        "BAD_CONTENT_HASH",
                                        "PUBKEY_MISMATCH",
                                        "DECR_FAILURE",
                                        "UNKNOWN_ERR"};

constexpr const char* kCertNames[] = {
    "NONE",          "NO_CLNT_CERT",     "BAD_CLNT_CERT_PKEY", "NO_SRVR_CERT",  "CHAIN_TOO_LONG",
    "NO_CTL",        "NOT_IN_CTL",       "BAD_SRVR_CERT",      "NO_PRIVILEGE",  "UNKNOWN_CERT",
    "PUBKEY_FAILED", "SIGNATURE_FAILED", "HASHCHECK_FAILED",   "VERIFY_FAILED", "UNKNOWN_ERR"};

constexpr const char* kDrqsNames[] = {"NONE",          "NO_CTL",       "NOT_IN_CTL",      "NO_DRQS_CERT",
                                      "BAD_AUTH_MODE", "BAD_AUTH_STR", "RESOURCE_BUSY",   "TABLE_FULL",
                                      "NO_MEMORY",     "NO_DRQS",      "BAD_INIT_REASON", "UNKNOWN_ERR"};

struct TlsAlert {
    int number;
    const char* name;
};

constexpr TlsAlert kTlsAlerts[] = {{0, "CLOSE_NOTIFY"},        {10, "UNEXPECTED_MSG"},   {20, "BAD_MAC"},
                                   {21, "DECRYPTION_FAILED"},  {22, "RECORD_OVERFLOW"},  {30, "DECOMPRESS_FAIL"},
                                   {40, "HANDSHAKE_FAIL"},     {41, "NO_CERT"},          {42, "BAD_CERT"},
                                   {43, "UNSUPPORTED_CERT"},   {44, "REVOKED_CERT"},     {45, "EXPIRED_CERT"},
                                   {46, "UNKNOWN_CERT"},       {47, "ILLEGAL_PARAM"},    {48, "UNKNOWN_CA"},
                                   {49, "ACCESS_DENIED"},      {50, "DECODE_ERROR"},     {51, "DECRYPT_ERROR"},
                                   {60, "EXPORT_RESTRICTION"}, {70, "PROTOCOL_VERSION"}, {71, "INSUFFICIENT_SECURITY"},
                                   {80, "INTERNAL_ERROR"},     {90, "USER_CANCELED"},    {100, "NO_RENEGOTIATION"}};

SecurityError lastError = {};

}  // namespace

void secErr_setLast(SecErrorClass errorClass, int subError, std::string_view text)
{
    lastError.errorClass = errorClass;
    lastError.subError = subError;
    copyText(lastError.text, text);
}

void secErr_clearLast()
{
    lastError = {};
}

SecurityError secErr_getLast()
{
    return lastError;
}

void secErr_dumpLast(const char* function)
{
    if (lastError.errorClass == SecErrorClass::None)
        return;
    secLog_begin(SecLogType::Error, kLogSource, __LINE__, function ? function : __func__);
    secLog_message("** SEC-ERR: code:%d(%s) subcode:%d(%s)", static_cast<int>(lastError.errorClass),
                   secErr_codeName(lastError.errorClass), lastError.subError,
                   secErr_subcodeName(lastError.errorClass, lastError.subError));
    if (const auto packed = static_cast<unsigned>(lastError.subError); packed >= kFirstTlsLibraryCode)
        secLog_message("** SSL-LIB-ERR: lib:%u/func:%u/reason:%u", packed >> kLibraryShift,
                       (packed >> kFunctionShift) & kFunctionMask, packed & kReasonMask);
    secLog_message("** SEC-ERR: desc <%s>", lastError.text);
}

const char* secErr_codeName(SecErrorClass errorClass)
{
    return sec_nameOf(kClassNames, static_cast<int>(errorClass), kInvalid);
}

const char* secErr_subcodeName(SecErrorClass errorClass, int subError)
{
    switch (errorClass) {
    case SecErrorClass::System: return std::strerror(subError);
    case SecErrorClass::Internal: return secErr_internalName(subError);
    case SecErrorClass::Ctl: return secErr_ctlName(subError);
    case SecErrorClass::Verify: return secErr_verifyName(subError);
    case SecErrorClass::Certificate: return secErr_certName(subError);
    case SecErrorClass::Drqs: return secErr_drqsName(subError);
    case SecErrorClass::SslHandshake:
    case SecErrorClass::SslAlert:
        return subError < kFirstTlsLibraryCode ? secErr_tlsAlertName(subError) : kTlsLibraryError;
    case SecErrorClass::SslLibrary: return kTlsLibraryError;
    default: return "N/A";
    }
}

const char* secErr_internalName(int subError)
{
    return sec_nameOf(kInternalNames, subError, kInvalid);
}

const char* secErr_ctlName(int subError)
{
    return sec_nameOf(kCtlNames, subError, kInvalid);
}

const char* secErr_verifyName(int subError)
{
    return sec_nameOf(kVerifyNames, subError, kInvalid);
}

const char* secErr_certName(int subError)
{
    return sec_nameOf(kCertNames, subError, kInvalid);
}

const char* secErr_drqsName(int subError)
{
    return sec_nameOf(kDrqsNames, subError, kInvalid);
}

const char* secErr_tlsAlertName(int alert)
{
    const auto* found = std::ranges::find(kTlsAlerts, alert, &TlsAlert::number);
    return found != std::end(kTlsAlerts) ? found->name : "UNKNOWN_ERR";
}
