// The file of recent status messages, which any process adds to and the status screen shows.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// Holds the records, newest first. Take a record lock on the whole file to read it.
#define STATUS_MSG_PATH "/var/tmp/StatusMsg"

enum { STATUS_MSG_MAX_RECORDS = 30, STATUS_MSG_MAX_LENGTH = 54 };

/// The seconds of the system clock in decimal, a blank and the message, padded with zeros.
typedef struct StatusMsgRecord {
    char text[64];
} StatusMsgRecord;
static_assert(sizeof(StatusMsgRecord) == 64, "StatusMsgRecord layout");

/// Records the phrase with an id or, for id 0, a text. Returns 0, or -1 when the file cannot be written.
int GUI_AddStatusMessage(int phraseId, const char* text);

LIB5183_END_DECLS
