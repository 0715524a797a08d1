// The characters behind the twelve keys of the keypad, for multi-tap entry.
#pragma once

#include <string>
#include <string_view>

/// The maps. A language can replace the first four.
enum class KeyMap { Lower, Alphanumeric, Equation, Upper, Hexadecimal, Numeric };

/// The keys that have characters: the digits, "*" (10) and "#" (11).
constexpr int kTextKeyCount = 12;

/// Gives the replaceable maps their built-in characters.
void WIN_editInitKeyMaps();

/// Replaces the UTF-8 characters of one key of a replaceable map.
void WIN_editSetKeyText(KeyMap map, int key, std::string_view characters);

/// The UTF-8 characters of a key; empty for a key that has none.
std::string_view WIN_editKeyText(KeyMap map, int key);

/// The number of characters in a key's text.
int WIN_editCharCount(std::string_view keyText);

/// The UTF-8 bytes of one character of a key's text; a blank beyond its end.
std::string_view WIN_editCharUtf8(std::string_view keyText, int index);

/// One character of a key's text as a byte of the current code page; a blank beyond its end.
char WIN_editCharByte(std::string_view keyText, int index);

/// Loads the locale's multi-tap maps; without a file the built-in ones are restored.
void LOC_loadKeypadMaps();
