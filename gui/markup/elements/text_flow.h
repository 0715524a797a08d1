// Fills a window's line buffer with text and pictures, line after line.
#pragma once

#include "gui/markup/draw/inline_code.h"
#include "gui/markup/windows/text_line.h"

#include <span>

/// Where the next text goes. Without lines, whatever is added is dropped.
struct TextFlow {
    std::span<TextLine> lines;
    int width = 0;       ///< In pixels.
    int line = 0;        ///< The line being filled.
    int pictureEnd = 0;  ///< The first line below the pictures placed so far.
};

/// Adds a text, measured in the current font. With `wrap`, a word that does not fit moves to the next line.
void WIN_flowText(TextFlow& flow, std::string_view text, bool wrap);

/// Adds a code to the current line whatever its width, or to the next when this one has no bytes left.
void WIN_flowCode(TextFlow& flow, InlineCode code);

/// Moves to the next line. There is none after the last, which is emptied and filled again.
void WIN_flowNewLine(TextFlow& flow);

/// Moves on to an empty line, unless the current one is.
void WIN_flowFreshLine(TextFlow& flow);

/// Gives a picture lines of its own below everything so far; text goes on beside its first.
void WIN_flowPicture(TextFlow& flow, int imageId, int height);

/// The number of lines in use.
int WIN_flowLineCount(const TextFlow& flow);

/// Where the word that ends a text begins; 0 when the text is all one word. Codes count as letters.
std::size_t WIN_lastWordStart(std::string_view text);
