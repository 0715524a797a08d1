// Chooses the code page that the conversions of locale.h use.
#pragma once

#include <string_view>

/// Makes the code page with this name, in either case, the language of the GUI block; Latin-1 for any other name.
void LOC_selectCodePage(std::string_view characterSet);

/// The Unicode value of a byte of a language's code page.
char32_t WIN_editCodePoint(int language, char byte);
