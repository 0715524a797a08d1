// Looks phrases up in the table that gui keeps in GGuiVar, and fills them in safely.
//
// Every `out` of a lookup has room for GUI_PHRASE_SIZE bytes, and is left empty when the block cannot be taken.
#pragma once

#include "lib5183/api.h"
#include "lib5183/gui_block.h"

#include <stdarg.h>

LIB5183_BEGIN_DECLS

/// One built-in English phrase.
typedef struct BuiltinPhrase {
    const char* text;
    int32_t id;
} BuiltinPhrase;

/// The built-in phrases, ended by id 0. A program that defines a table of this name replaces the library's.
extern const BuiltinPhrase guiPhrases[];

/// The phrase with an id, translated when a translation exists; empty for an unknown id. Returns `out`.
char* GUI_lookupPhraseByIndex(int id, char* out);

/// The English text of the phrase with an id; empty for an unknown id. Returns `out`.
char* GUI_lookupEngPhraseByIndex(int id, char* out);

/// The translation of an English text; the text itself when there is none. Returns `out`, which may be `english`.
char* GUI_lookupPhrase(const char* english, char* out);

/// The phrase that announces `count` missed calls. Returns `out`.
char* GUI_getMissedCallDisplay(char* out, int count);

/// Fills a phrase with arguments. Phrases come from files, so the caller describes its arguments in `expected`, a
/// format of its own such as "%d%s". The phrase serves as the format only when its conversions are those of
/// `expected`, or the first few of them; any other phrase is copied as plain text. Returns `out`.
char* GUI_formatPhrase(char* out, size_t size, const char* phrase, const char* expected, ...) LIB5183_PRINTF(4, 5);
char* GUI_formatPhraseV(char* out, size_t size, const char* phrase, const char* expected, va_list arguments);

LIB5183_END_DECLS
