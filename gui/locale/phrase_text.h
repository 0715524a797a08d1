// The text of a phrase, in the user's language.
#pragma once

#include "gui/locale/phrase_ids.h"
#include "lib5183/phrases.h"

#include <string>

/// A phrase's text; empty when the table does not hold it. For any thread.
inline std::string LOC_phrase(Phrase phrase)
{
    char text[GUI_PHRASE_SIZE];
    return GUI_lookupPhraseByIndex(phraseId(phrase), text);
}

/// A phrase such as "Level %d" with its number filled in.
inline std::string LOC_phrase(Phrase phrase, int number)
{
    char text[2 * GUI_PHRASE_SIZE];
    return GUI_formatPhrase(text, sizeof text, LOC_phrase(phrase).c_str(), "%d", number);
}
