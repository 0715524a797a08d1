// The relay through which the web server hands a pushed XML object or a screenshot request to gui.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// Requests for gui: the frame's type is a PushRequestKind, its payload the object's text.
#define PUSH_REQUEST_PATH "/var/tmp/POSTMSG"

/// Answers from gui: the frame's type is a PushResult, its payload the answer's text or the screenshot's path.
#define PUSH_ANSWER_PATH "/var/tmp/RESPMSG"

/// Where gui leaves a screenshot. The answer pipe is open to every process, so the relay reads and deletes this
/// file only, whatever path an answer names.
#define PUSH_SCREENSHOT_PATH "/var/tmp/screen.bmp"

typedef enum PushRequestKind { PUSH_REQUEST_OBJECT = 0, PUSH_REQUEST_SCREENSHOT = 1 } PushRequestKind;

typedef enum PushResult {
    PUSH_RESULT_OK = 0,
    PUSH_RESULT_BAD_OBJECT = 4,  ///< not an object that gui can show or run; answered with an error document
    PUSH_RESULT_NOT_AUTHORIZED = 5,
    PUSH_RESULT_BAD_REQUEST = 6,
    PUSH_RESULT_NO_ANSWER = 7
} PushResult;

/// The longest object that gui takes, counted from its first '<'; it reads no further.
enum { PUSH_OBJECT_MAX_LENGTH = 20479 };

/// The size of a screenshot (a bitmap header and 176 x 220 pixels of 3 bytes), and so of the answer buffer.
enum { PUSH_ANSWER_SIZE = 54 + 176 * 220 * 3 };

/// Relays a request body ("XML=" and an object, or "Screenshot") and waits up to 10 seconds for the answer, which it
/// puts into `answer` (PUSH_ANSWER_SIZE bytes). One relay runs at a time. Returns a PushResult.
int GUI_Handle_HTTP_Post(const char* body, const char* user, const char* password, char* answer);

LIB5183_END_DECLS
