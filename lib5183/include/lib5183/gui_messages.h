// The GUI queue: the kinds of message it carries, and the functions with which any process puts something on the
// screen that gui owns.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// The named pipe that the owner of the screen reads.
#define GUI_QUEUE_PATH "/var/tmp/XMLMSG"

/// The type of a frame on the GUI queue. Kinds that gui posts to itself carry two words {kind, data}; the others
/// carry a text, a record or nothing.
typedef enum GuiMessageKind {
    GUI_MSG_KEY_UP = 34,              ///< data: logical key
    GUI_MSG_KEY_DOWN = 35,            ///< data: logical key
    GUI_MSG_KEY_REPEAT = 36,          ///< data: logical key
    GUI_MSG_SECOND_TICK = 37,         ///< data: 0
    GUI_MSG_TENTH_TICK = 38,          ///< data: 0
    GUI_MSG_PARAMETER_LIST = 44,      ///< data: handle of a request
    GUI_MSG_FETCHED_DOCUMENT = 46,    ///< data: handle of a finished HTTP request
    GUI_MSG_XML_ANSWER = 47,          ///< data: handle of an XML services answer
    GUI_MSG_CARD_TEXT = 48,           ///< data: handle of a card's markup
    GUI_MSG_REDRAW = 50,              ///< the last kind that is input to the browser; commands follow
    GUI_MSG_XML_HREF = 51,            ///< text: a request for the XML services application
    GUI_MSG_MARKUP_OR_HREF = 52,      ///< text: a card or a request for the idle screen
    GUI_MSG_DYNAMIC_CARD = 53,        ///< the markup waits in GGuiVar.dynamicCard
    GUI_MSG_DYNAMIC_KEYS = 54,        ///< the markup waits in GGuiVar.dynamicKeys
    GUI_MSG_WAKE = 55,                ///< switches the display on
    GUI_MSG_RELEASE = 57,             ///< closes the application on top of the idle screen
    GUI_MSG_STATUS_TEXT = 59,         ///< text; when empty, GGuiVar.statusText
    GUI_MSG_MIC_RESULT = 60,          ///< text
    GUI_MSG_LSC_RESULT = 61,          ///< text
    GUI_MSG_LANGUAGE_CHANGED = 62,    ///< phrases, keypad maps and font are loaded again
    GUI_MSG_PROMPT = 63,              ///< a PromptMessage
    GUI_MSG_ADDRESS_RELEASED = 64,    ///< the DHCP address was given back
    GUI_MSG_STATUS_BAR = 65,          ///< the status line is built again
    GUI_MSG_PUSHED_OBJECT_FILE = 66,  ///< text: the path of a file that holds an XML object
    GUI_MSG_BATTERY_READING = 67,     ///< one word: the raw value
    GUI_MSG_CALL_STATISTICS = 68,     ///< the statistics record of the media stream
    GUI_MSG_DOWNLOAD_DONE = 69,       ///< data: the finished picture download
    GUI_MSG_LEAVE = 70                ///< the GUI thread hands the screen to the charging display
} GuiMessageKind;

/// The priority of a message on the prompt line: the highest kind present is shown.
enum {
    PROMPT_KIND_CARD = 0,
    PROMPT_KIND_STATUS = 1,
    PROMPT_KIND_INSTRUCTION = 4,
    PROMPT_KIND_TIMED = 5,
    PROMPT_KIND_RINGER = 7
};

/// Which bits of a prompt's id decide whether it replaces an older prompt of its kind.
#define PROMPT_MASK_EXACT 0xFFFFFFFFu
#define PROMPT_MASK_GROUP 0xFFFF0000u

/// One message for the prompt line; the payload of GUI_MSG_PROMPT.
typedef struct PromptMessage {
    uint8_t kind;      ///< a PROMPT_KIND_ value
    uint8_t icon;      ///< 0 for none
    uint16_t seconds;  ///< 0: until it is replaced
    uint32_t id;
    uint32_t mask;
    char text[96];  ///< not terminated when it fills the field
    uint8_t spare[4];
} PromptMessage;
static_assert(sizeof(PromptMessage) == 112 && offsetof(PromptMessage, id) == 4 && offsetof(PromptMessage, text) == 12,
              "PromptMessage layout");

/// Sends one frame with a text (or, for null, nothing) as its payload to a named pipe. Returns 0 or -1.
int SendMsgToGuiNamedQ(const char* path, int type, const char* text);

/// Shows a text on the prompt line for up to 255 seconds; a null text removes the prompts that it would replace.
/// Returns the result of fifoNameSend.
int SendStatusPromptMsgToGui(int kind, int id, int exactId, int seconds, int icon, const char* text);

/// Shows a phrase on the prompt line. 0 seconds mean 3, and -1 means until replaced. An empty phrase is not sent.
int SendStatusPromptIdToGui(int kind, int id, int exactId, int seconds, int icon, int phraseId);

/// Shows a phrase filled with the arguments that its built-in English text calls for. 0 seconds mean 3.
int SendStatusPromptIdToGui2(int kind, int id, int exactId, int seconds, int icon, int phraseId, ...);

/// Stores markup in GGuiVar, cut to its field, and posts `kind` (GUI_MSG_DYNAMIC_CARD or GUI_MSG_DYNAMIC_KEYS).
/// Returns 0 or -1.
int postDynamicCard(const char* markup, int kind);

/// Where GUI_doExtPostCard's numbered files begin: this, a dot and four digits. gui reads and deletes no other file
/// that a message names, since anyone may write to its queue.
#define GUI_OBJECT_FILE_PREFIX "/var/tmp/xmlfile"

/// Hands an XML object to gui through a numbered file. Returns 0 or -1.
int GUI_doExtPostCard(const char* text);

/// Shows the empty idle card. Returns 0 or -1.
int doIdle(void);

/// Shows the idle screen's first card, with its key bindings. Returns 0 or -1.
int doInitCard(void);

/// Kept for callers of an older interface: each returns its argument and does nothing else.
int doQXDownKeys(int value);
int doBootStatus(int value);
int doDuplicatedIp(int value);
int doDuplicatedIpKeys(int value);
int ErrFileNotFound(int value);
int doSoftKeySelect(int value);
int doOnDial(int value);

LIB5183_END_DECLS
