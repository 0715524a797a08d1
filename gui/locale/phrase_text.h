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
