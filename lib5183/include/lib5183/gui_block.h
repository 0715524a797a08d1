// GGuiVar, the shared block that gui creates: its layout and the accessors of its state bytes.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

enum {
    GUI_PHRASE_SLOTS = 1500,  ///< one of them always ends the table
    GUI_PHRASE_SIZE = 96,     ///< the room that a phrase lookup needs for its answer
    GUI_CREDENTIAL_SIZE = 32
};

/// The language byte, which selects the code page of one-byte texts.
typedef enum GuiLanguage {
    GUI_LANGUAGE_LATIN1 = 0,
    GUI_LANGUAGE_KATAKANA = 1,
    GUI_LANGUAGE_ISO8859_2 = 2,
    GUI_LANGUAGE_WINDOWS1251 = 3,
    GUI_LANGUAGE_WINDOWS1253 = 4
} GuiLanguage;

/// One phrase. The first entry whose id is 0 ends the table.
typedef struct PhraseEntry {
    char english[48];
    int32_t id;
    char local[GUI_PHRASE_SIZE];  ///< empty when the phrase has no translation
} PhraseEntry;
static_assert(sizeof(PhraseEntry) == 148 && offsetof(PhraseEntry, id) == 48, "PhraseEntry layout");

typedef struct GGuiVar {
    uint8_t idleView;  ///< 1 while the idle screen is the visible application
    uint8_t language;  ///< a GuiLanguage
    uint8_t mute;
    uint8_t keypadLock;
    uint8_t defaultAudioPath;
    uint8_t displayState;
    uint8_t signalStrength;
    char statusText[100];     ///< shown for a GUI_MSG_STATUS_TEXT that carries no text
    char softKeyLabels[400];  ///< the labels on screen, each followed by ", "
    char dynamicCard[8192];
    char dynamicKeys[4096];
    uint8_t spare;
    PhraseEntry phrases[GUI_PHRASE_SLOTS];
    char pushUser[GUI_CREDENTIAL_SIZE];  ///< of the latest pushed object
    char pushPassword[GUI_CREDENTIAL_SIZE];
} GGuiVar;
static_assert(sizeof(GGuiVar) == 234860 && offsetof(GGuiVar, softKeyLabels) == 107 &&
                  offsetof(GGuiVar, dynamicCard) == 507 && offsetof(GGuiVar, dynamicKeys) == 8699 &&
                  offsetof(GGuiVar, phrases) == 12796 && offsetof(GGuiVar, pushUser) == 234796,
              "GGuiVar layout");

// Each setter returns 0, or -1 when the block does not exist.

/// The GuiLanguage in use; Latin-1 when the block cannot be read.
int GUI_getLanguage(void);
int GUI_setLanguage(int language);

/// 1 while the microphone is muted, else 0; -1 when the block cannot be read.
int GUI_getMuteStatus(void);
int GUI_setMuteStatus(int muted);

/// 1 while the keypad is locked, else 0; -1 when the block cannot be read.
int GUI_getKeypadLockStatus(void);
int GUI_setKeypadLock(int locked);

/// The audio path that a new call takes; -1 when the block cannot be read.
int GUI_getDefaultAudioPath(void);
int GUI_setDefaultAudioPath(int path);

/// The WLAN signal strength; 0 when the block cannot be read.
int GUI_getSigStrength(void);

/// Publishes the signal strength in the status section and in the block, and has the status line redrawn.
int GUI_setSigStrength(int level);

/// Scales the volume of the audio path in use by a percentage. Returns the audio client's result, or -1 when the
/// path or its volume is unknown.
int GUI_AdjustVolume(int percent);

LIB5183_END_DECLS
