// Turns one-byte code pages and display names into UTF-8, and shortens names and numbers for narrow fields.
#pragma once

#include "lib5183/api.h"

LIB5183_BEGIN_DECLS

/// The room that ConvertChar2UTF8 needs.
enum { UTF8_CHAR_SIZE = 4 };

/// Writes a byte of a code page (a GuiLanguage) as terminated UTF-8; an unknown code page gives an empty text.
/// Returns the position of the terminator.
char* ConvertChar2UTF8(int codePage, unsigned char byte, char* out);

/// Decodes the character of up to three bytes that starts a terminated text, and returns its length. A byte that
/// starts none, or starts one that the terminator cuts short, stands for itself.
int GUI_decodeUTF8(uint32_t* codePoint, const char* text);

/// Rewrites a display name in place as UTF-8, with its phrase references filled in. `size` is that of the buffer, at
/// most 256. Unless `isUtf8` is set, the name is in the current code page. Returns `text`.
char* resolveMultiLangName(int isUtf8, char* text, int size);

/// A number of at most `length` characters itself; otherwise `out` (`length` + 3 bytes), holding two dots and the
/// last `length` characters.
const char* truncatephonenumber(const char* text, char* out, int length);

/// Cuts a UTF-8 name that is longer than `length` bytes, so that with two dots after it it has at most that many.
void truncatenameinfo(char* text, int length);

/// 0 when the ampersand that starts a text starts a character reference of the markup, else 1.
int IsInvalidEscapeSeq(const char* text);

LIB5183_END_DECLS
