// The language: phrases and keypad maps from the locale's files, and conversions to and from its code page.
//
// The GUI thread loads at start, in the order of this header, and again from LOC_loadLanguage on when the language
// changes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The two files that change the phrase table.
enum class LanguageFile {
    Dictionary = 0,  ///< local texts; loading it also chooses the code page
    Phrases = 1,     ///< English texts
};

/// Fills the phrase table with the built-in English phrases and selects Latin-1.
void LOC_loadBuiltinPhrases();

/// Merges a file into the phrase table. Without a dictionary the table goes back to the built-in phrases.
void LOC_loadLanguage(LanguageFile file);

/// A text of the current code page as UTF-8, cut between characters so that it fits a field of `size` bytes.
std::string LOC_toUtf8(std::string_view text, std::size_t size = std::string::npos);

/// The byte of the current code page for a Unicode character; a blank when the page lacks it.
char LOC_toCodePage(char32_t codePoint);

/// The byte for a character in the upper half of the current code page; a blank when the page lacks it.
char LOC_reverseLookup(char32_t codePoint);

/// An ASCII letter in upper case; any other byte unchanged.
constexpr char LOC_toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Turns the ASCII letters of a text to upper case.
void LOC_upperString(std::string& text);
