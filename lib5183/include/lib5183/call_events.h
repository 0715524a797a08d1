// The channel to the call-signalling process: keys, soft keys and other events, named by text and sent as codes.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// The named pipe that the call-signalling process reads.
#define SK_QUEUE_PATH "/var/tmp/skcpque"

/// The low byte of a frame's type.
typedef enum SkFrameKind { SK_FRAME_GUI_EVENT = 9, SK_FRAME_TSPEC_ANSWER = 21 } SkFrameKind;

/// Event codes. The twelve dial keys travel as SK_CODE_KEY_DIGIT, and STAR and POUND as SK_CODE_DIGIT, each with its
/// character as the value.
typedef enum SkEventCode {
    SK_CODE_KEY_SPEAKER = 1,
    SK_CODE_KEY_ONHOOK = 2,
    SK_CODE_KEY_OFFHOOK = 3,
    SK_CODE_KEY_HALFHOOK = 4,
    SK_CODE_KEY_DELETE = 5,
    SK_CODE_KEY_FLASH = 6,
    SK_CODE_ANSWER = 7,
    SK_CODE_NEW = 8,
    SK_CODE_REDIAL = 9,
    SK_CODE_CALLVM = 10,
    SK_CODE_CFWALL = 11,
    SK_CODE_KEY_HOLD = 12,
    SK_CODE_RESUME = 13,
    SK_CODE_DROP = 14,
    SK_CODE_DIAL = 15,
    SK_CODE_CONF = 16,
    SK_CODE_TRANS = 17,
    SK_CODE_SPDIAL = 18,
    SK_CODE_MISSED_CID = 19,
    SK_CODE_PLACED_CID = 20,
    SK_CODE_RECEIVED_CID = 21,
    SK_CODE_TIMEOUT = 22,
    SK_CODE_DIGIT = 23,
    SK_CODE_KEY_DIGIT = 24,
    SK_CODE_MUTE = 25,
    SK_CODE_UNMUTE = 26,
    SK_CODE_KEY_0 = 27,
    SK_CODE_KEY_1 = 28,
    SK_CODE_KEY_2 = 29,
    SK_CODE_KEY_3 = 30,
    SK_CODE_KEY_4 = 31,
    SK_CODE_KEY_5 = 32,
    SK_CODE_KEY_6 = 33,
    SK_CODE_KEY_7 = 34,
    SK_CODE_KEY_8 = 35,
    SK_CODE_KEY_9 = 36,
    SK_CODE_KEY_STAR = 37,
    SK_CODE_KEY_POUND = 38,
    SK_CODE_STAR = 39,
    SK_CODE_POUND = 40,
    SK_CODE_DIAL_NUMBER = 41,
    SK_CODE_CLEAR_MISSED_CALLS = 42,
    SK_CODE_CLEAR_PLACED_CALLS = 43,
    SK_CODE_CLEAR_RECEIVED_CALLS = 44,
    SK_CODE_HOLD_FG = 47,
    SK_CODE_RESUME_BG = 48,
    SK_CODE_RESUME_FG = 49,
    SK_CODE_NETWORK_DOWN = 50,
    SK_CODE_QXDOWNDROP = 52,
    SK_CODE_QXSK_REDIAL = 53,
    SK_CODE_QXSK_NEWCALL = 54,
    SK_CODE_QXSK_TRNSFER = 55,
    SK_CODE_QXSK_CFWDALL = 56,
    SK_CODE_QXSK_BACKSPACE = 57,
    SK_CODE_QXSK_ENDCALL = 58,
    SK_CODE_QXSK_ANSWER = 59,
    SK_CODE_QXSK_CONFRN = 60,
    SK_CODE_QXSK_PARK = 61,
    SK_CODE_QXSK_MEETME = 62,
    SK_CODE_QXSK_PICKUP = 63,
    SK_CODE_QXSK_GPICKUP = 64,
    SK_CODE_QXSK_RMLSTC = 65,
    SK_CODE_QXSK_CALLBACK = 66,
    SK_CODE_QXSK_QRT = 67,
    SK_CODE_RTPRX = 68,
    SK_CODE_RTPTX = 69,
    SK_CODE_STOP_RX = 70,
    SK_CODE_STOP_TX = 71,
    SK_CODE_QXSK_DND = 72,
    SK_CODE_QXSK_ACCT = 73,
    SK_CODE_QXSK_FLASH = 74,
    SK_CODE_QXSK_LOGIN = 75,
    SK_CODE_QXSK_SELECT = 76,
    SK_CODE_QXSK_JOIN = 77,
    SK_CODE_ABBRDIAL = 78,
    SK_CODE_QXSK_MCID = 79,
    SK_CODE_QXSK_DIRTRFR = 80,
    SK_CODE_QXSK_CBARGE = 81,
    SK_CODE_QXSK_IDIVERT = 82,
    SK_CODE_QXSK_CONFLIST = 83,
    SK_CODE_PRIVATE = 84,
    SK_CODE_GUIREFRESH = 85,
    SK_CODE_QXSK_HOLD = 86,
    SK_CODE_QXSK_RESUME = 87,
    SK_CODE_HOME = 88,
    SK_CODE_CALLVIEW = 89,
    SK_CODE_LINEVIEW = 90,
    SK_CODE_BASIC_KEY_LEFT = 91,
    SK_CODE_BASIC_KEY_RIGHT = 92,
    SK_CODE_BASIC_KEY_UP = 93,
    SK_CODE_BASIC_KEY_DOWN = 94,
    SK_CODE_LINE = 95,
    SK_CODE_CLEAR_NEW_MISSED_CALLS = 96,
    SK_CODE_GUIBKGREFRESH = 97,
    SK_CODE_SKCHECKRESET = 98,
    SK_CODE_SENDUSERDATA = 99,
    SK_CODE_DHCPRELEASE = 100,
    SK_CODE_QXSK_BARGE = 101,
    SK_CODE_DIALOUT_DIGIT = 102,
    SK_CODE_AUTODIAL = 103,
    SK_CODE_ANYKEY = 104,
    SK_CODE_KEY_HEADHOOK = 105,
    SK_CODE_KEY_MUTE = 106,
    SK_CODE_QXSK_OPICKUP = 107,
    SK_CODE_QXSK_HLOG = 108,
    SK_CODE_USERDATA_RESP = 109,
    SK_CODE_LCD_STATE = 110,
    SK_CODE_DPARK = 112,
} SkEventCode;

enum { SK_EVENT_DATA_SIZE = 32, SK_VALUE_SHIFT = 24, SK_CODE_SHIFT = 16 };

/// The payload of a frame of kind SK_FRAME_GUI_EVENT.
typedef struct GuiEventMsg {
    uint32_t type;  ///< the frame's type again: value << SK_VALUE_SHIFT | code << SK_CODE_SHIFT | SK_FRAME_GUI_EVENT
    char data[SK_EVENT_DATA_SIZE];  ///< a dial string (not terminated when it fills the field) or user data
    uint32_t spare;
} GuiEventMsg;
static_assert(sizeof(GuiEventMsg) == 40 && offsetof(GuiEventMsg, data) == 4, "GuiEventMsg layout");

/// An event name and its code.
typedef struct GuiEventEntry {
    const char* name;
    int32_t code;
} GuiEventEntry;

/// The events, ended by {"", 0}. The first row whose name begins an event's name is that event's row.
extern const GuiEventEntry guiEventTable[];

/// Sends an event. A soft key's name ("QXSK_...") ends in the two digits of its call instance. `data` may be null; it
/// is a text for the events that dial a number and SK_EVENT_DATA_SIZE bytes for the two user-data events.
/// Returns 1 for a known name, whether or not anyone listens, else 0.
int SK_handleEvent(const char* name, const char* data);

/// Reports that the display went on (1) or off (0). Returns 1.
int SK_Notify_LCD_State_Change(int state);

/// Answers a TSPEC request. Returns 1.
int PostTspecResponse(int first, int second);

/// Sends an audio request in the older frame layout. Returns 1, or 0 for an unknown name.
int AUD_handleEvent_old(const char* name, int a, int b, int c);

/// Reads (`reading` not 0) or stores the code of the last call-signalling reboot. Returns the code read, 0 after
/// storing or when none is stored, and -1 when the file cannot be opened or written.
int SIG3_LastError(int reading, int code);

LIB5183_END_DECLS
