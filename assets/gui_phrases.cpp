#include "lib5183/phrases.h"

const BuiltinPhrase guiPhrases[] = {
#define PHRASE(name, id, text) {text, id},
#include "assets/phrases.def"
#undef PHRASE
    {"", 0},
};
