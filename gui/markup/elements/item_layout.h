// Breaks the text of a list item into the sub-lines that its control draws.
#pragma once

#include "gui/markup/windows/main_list.h"

/// Puts a line feed and two blanks before the word at `position`, or at `position` itself when the word began the line
/// at `lineStart` or the character there has several bytes. Returns where the line feed stands.
std::size_t WIN_insertLineBreak(std::string& text, std::size_t position, std::size_t lineStart);

/// Fits an item's text to `width` pixels in the current font: overlong lines are broken (LineMenu::None), cut with two
/// dots (Icon) or left alone (Wide). Returns the number of sub-lines, at least 1; blank ones at the end do not count.
int WIN_layOutItemText(std::string& text, int width, LineMenu mode = LineMenu::None);

/// Whether a text holds nothing but white space and colour codes.
bool WIN_isBlankText(std::string_view text);
