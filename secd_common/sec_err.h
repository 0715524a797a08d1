// The last error of the security client, and the names of error classes and sub-errors.
//
// A name lookup never fails: a number that has no name gets its table's catch-all.
#pragma once

#include "secd_common/sec_protocol.h"

#include <string_view>

/// Why a request failed, whether the daemon said so or the client found it out.
struct SecurityError {
    SecErrorClass errorClass;
    int subError;
    char text[64];
};

/// Records the last error; the text is cut to 63 characters.
void secErr_setLast(SecErrorClass errorClass, int subError, std::string_view text);

/// Forgets the last error.
void secErr_clearLast();

/// A copy of the last error.
SecurityError secErr_getLast();

/// Logs the last error, if there is one, in the name of `function` (which may be null).
void secErr_dumpLast(const char* function);

/// The name of an error class.
const char* secErr_codeName(SecErrorClass errorClass);

/// The name of a sub-error, from the list of its class.
const char* secErr_subcodeName(SecErrorClass errorClass, int subError);

/// Each names a sub-error of one class.
const char* secErr_internalName(int subError);
const char* secErr_ctlName(int subError);
const char* secErr_verifyName(int subError);
const char* secErr_certName(int subError);
const char* secErr_drqsName(int subError);

/// The name of a TLS alert description.
const char* secErr_tlsAlertName(int alert);
