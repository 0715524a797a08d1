// Fills the phrase table of the GUI block from the built-in phrases and the locale's two files.
#include "base/scope.h"
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/locale/code_page.h"
#include "gui/locale/locale.h"
#include "gui/threads/held_gui_block.h"
#include "lib5183/phrases.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

#include <syslog.h>

namespace {

constexpr const char* kPhrasePath = "/etc/5183-phrases.bin";
constexpr const char* kDictionaryPath = "/etc/5183-dictionary.bin";

/// One phrase of either file; id 0 ends it.
struct PhraseRecord {
    std::int32_t id;
    char text[68];
};
static_assert(sizeof(PhraseRecord) == 72);

/// The slots that can hold a phrase; the one after them always ends the table.
std::span<PhraseEntry> usableSlots(GGuiVar& block)
{
    return std::span(block.phrases).first(GUI_PHRASE_SLOTS - 1);
}

int builtinPhraseCount()
{
    int count = 0;
    while (guiPhrases[count].id != 0)
        ++count;
    return count;
}

/// The entry with an id, else the one that ends the table; null when the table is full.
PhraseEntry* findEntry(GGuiVar& block, std::int32_t id)
{
    const auto slots = usableSlots(block);
    const auto found =
        std::ranges::find_if(slots, [&](const PhraseEntry& entry) { return entry.id == id || entry.id == 0; });
    return found == slots.end() ? nullptr : &*found;
}

/// Returns whether the record translated a phrase that the table had.
bool mergeRecord(GGuiVar& block, const PhraseRecord& record, LanguageFile file)
{
    PhraseEntry* entry = findEntry(block, record.id);
    if (!entry) {
        plat_log(LOG_ERR, "Too many phrases!");
        return false;
    }
    const bool known = entry->id != 0;
    if (!known) {
        entry[0] = {{}, record.id, {}};
        entry[1] = {};
    }
    const std::string_view text = textHead(fieldView(record.text), sizeof record.text - 1);
    if (file == LanguageFile::Phrases)
        fillField(entry->english, text);
    else
        fillField(entry->local, text);
    return known && file == LanguageFile::Dictionary;
}

/// Returns the number of translations.
int mergeFile(FILE* stream, LanguageFile file)
{
    const HeldGuiBlock block;
    if (!block)
        return 0;
    if (file == LanguageFile::Dictionary) {
        for (PhraseEntry& entry : block->phrases)
            entry.local[0] = '\0';
    }
    int translated = 0;
    for (PhraseRecord record = {}; fread(&record, sizeof record, 1, stream) == 1 && record.id != 0;)
        translated += mergeRecord(*block, record, file) ? 1 : 0;
    return translated;
}

}  // namespace

void LOC_loadBuiltinPhrases()
{
    LOC_selectCodePage({});
    const HeldGuiBlock block;
    if (!block)
        return;
    std::ranges::fill(block->phrases, PhraseEntry{});
    const BuiltinPhrase* phrase = guiPhrases;
    for (PhraseEntry& entry : usableSlots(*block)) {
        if (phrase->id == 0)
            break;
        entry.id = phrase->id;
        copyText(entry.english, phrase++->text);
    }
}

void LOC_loadLanguage(LanguageFile file)
{
    const bool isDictionary = file == LanguageFile::Dictionary;
    if (isDictionary)
        LOC_selectCodePage(APP_getLocaleCharset());
    const char* path = isDictionary ? kDictionaryPath : kPhrasePath;
    if (const UniqueFile stream{plat_fopen(path, "rbe")}) {
        nprintf("Dictionary: %d/%d translated", mergeFile(stream.get(), file), builtinPhraseCount());
        return;
    }
    if (isDictionary)
        LOC_loadBuiltinPhrases();
    nprintf("Fail to open %s\n", path);
}
