#include "lib5183/phrases.h"

#include "base/text.h"
#include "lib5183/src/blocks.h"

namespace {

constexpr int kNewMissedCallsPhrase = 322;

std::string_view englishText(const PhraseEntry& phrase)
{
    return fieldView(phrase.english);
}

std::string_view shownText(const PhraseEntry& phrase)
{
    return phrase.local[0] != '\0' ? fieldView(phrase.local) : englishText(phrase);
}

template <typename Matches>
const PhraseEntry* findPhrase(const GGuiVar& block, Matches matches)
{
    for (const PhraseEntry& phrase : block.phrases) {
        if (phrase.id == 0)
            break;
        if (matches(phrase))
            return &phrase;
    }
    return nullptr;
}

char* answer(char* out, std::string_view text)
{
    copyText({out, GUI_PHRASE_SIZE}, text);
    return out;
}

char* lookUpById(int id, std::string_view (*textOf)(const PhraseEntry&), char* out)
{
    const auto block = holdGuiBlock();
    const auto hasId = [id](const PhraseEntry& phrase) { return phrase.id == id; };
    const PhraseEntry* found = block ? findPhrase(*block, hasId) : nullptr;
    return answer(out, found ? textOf(*found) : "");
}

}  // namespace

char* GUI_lookupPhraseByIndex(int id, char* out)
{
    return lookUpById(id, shownText, out);
}

char* GUI_lookupEngPhraseByIndex(int id, char* out)
{
    return lookUpById(id, englishText, out);
}

char* GUI_lookupPhrase(const char* english, char* out)
{
    const std::string_view sought = textView(english);
    const auto block = holdGuiBlock();
    if (!block || sought.empty())
        return answer(out, "");
    // The first letter rules out nearly every entry, and cards look up many phrases.
    const PhraseEntry* found = findPhrase(*block, [sought](const PhraseEntry& phrase) {
        return phrase.english[0] == sought[0] && englishText(phrase) == sought;
    });
    return answer(out, found ? shownText(*found) : sought);
}

char* GUI_getMissedCallDisplay(char* out, int count)
{
    char phrase[GUI_PHRASE_SIZE];
    GUI_lookupPhraseByIndex(kNewMissedCallsPhrase, phrase);
    return GUI_formatPhrase(out, GUI_PHRASE_SIZE, phrase, "%d%c", count, count > 1 ? 's' : ' ');
}
