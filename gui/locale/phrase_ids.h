// The names of the built-in phrases. The table itself, with the English texts, is assets/phrases.def.
#pragma once

// Some phrases are named like configuration records, which GCC takes for shadowing even in a scoped enumeration.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
/// A phrase of the phrase table; its value is the phrase id.
enum class Phrase : int {
#define PHRASE(name, id, text) name = (id),
#include "assets/phrases.def"
#undef PHRASE
};
#pragma GCC diagnostic pop

/// The id under which lib5183 and the locale files know a phrase.
constexpr int phraseId(Phrase phrase)
{
    return static_cast<int>(phrase);
}
