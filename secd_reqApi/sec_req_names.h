// The names of request types, reply statuses and enrolment states. Every number has one, if only a catch-all.
#pragma once

#include "secd_common/sec_protocol.h"

/// The name of a request type.
const char* secReq_typeName(SecurityRequestType type);

/// The name of a reply status or of a result.
const char* secRep_statusName(SecStatus status);

/// How far an enrolment has come, in words for the user.
const char* secReq_drqsStatusName(DrqsProgress status);

/// The name of the reason why an enrolment ended.
const char* secReq_drqsReasonName(DrqsEndReason reason);
