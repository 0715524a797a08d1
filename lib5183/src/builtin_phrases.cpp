#include "lib5183/phrases.h"

// In a file of its own, so that the library's code reaches the table by its exported name, which a program may take.
// Weak, because a program may bring a table of its own.
[[gnu::weak]] extern const BuiltinPhrase guiPhrases[] = {
#define PHRASE(name, id, text) {text, id},
#include "assets/phrases.def"
#undef PHRASE
    {"", 0},
};
