#include "lib5183/gui_messages.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/fifo.h"
#include "lib5183/phrases.h"
#include "lib5183/src/blocks.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

namespace {

constexpr int kKindMask = 0xFFFF;
constexpr unsigned kMaxPromptSeconds = 255;
constexpr int kDefaultPromptSeconds = 3;
constexpr int kUntilReplaced = -1;
constexpr std::size_t kMaxFormattedPrompt = 94;
constexpr int kObjectFileCount = 10000;

struct {
    Mutex mutex;
    int next = 0;
} objectFiles;

/// The format that describes the arguments of a phrase: its built-in text, which no file can change. Of any other
/// phrase nothing is known, so it may ask only for numbers, which are harmless to read.
const char* expectedArguments(int phraseId)
{
    for (const BuiltinPhrase* phrase = guiPhrases; phrase->id != 0; ++phrase) {
        if (phrase->id == phraseId)
            return phrase->text;
    }
    return "%d%d%d%d";
}

bool storeMarkup(const char* markup, int kind)
{
    const auto block = holdGuiBlock();
    if (!block)
        return false;
    copyText(kind == GUI_MSG_DYNAMIC_CARD ? std::span<char>(block->dynamicCard) : block->dynamicKeys, textView(markup));
    return true;
}

/// Writes the next numbered file and names it in `path`.
bool writeObjectFile(std::string_view text, std::span<char> path)
{
    const std::lock_guard guard(objectFiles.mutex);
    std::snprintf(path.data(), path.size(), "%s.%04d", GUI_OBJECT_FILE_PREFIX, objectFiles.next);
    if (plat_replaceFile(path.data(), text.data(), text.size()) != 0)
        return false;
    objectFiles.next = (objectFiles.next + 1) % kObjectFileCount;
    return true;
}

}  // namespace

int SendMsgToGuiNamedQ(const char* path, int type, const char* text)
{
    const std::string_view payload = textView(text);
    const std::size_t words = (payload.size() + sizeof(int32_t) - 1) / sizeof(int32_t);
    const MallocPtr<char> padded(static_cast<char*>(calloc(words + 1, sizeof(int32_t))));
    if (!padded)
        return -1;
    std::ranges::copy(payload, padded.get());
    return fifoNameSend(path, type & kKindMask, static_cast<int>(words), padded.get(), 0) == 0 ? 0 : -1;
}

int SendStatusPromptMsgToGui(int kind, int id, int exactId, int seconds, int icon, const char* text)
{
    PromptMessage prompt = {};
    prompt.kind = static_cast<uint8_t>(kind);
    prompt.icon = static_cast<uint8_t>(icon);
    prompt.seconds = static_cast<uint16_t>(std::min(static_cast<unsigned>(seconds), kMaxPromptSeconds));
    prompt.id = static_cast<uint32_t>(id);
    prompt.mask = exactId ? PROMPT_MASK_EXACT : PROMPT_MASK_GROUP;
    if (text)
        std::ranges::copy(fieldView({text, sizeof prompt.text}), prompt.text);
    return fifoNameSend(GUI_QUEUE_PATH, GUI_MSG_PROMPT, sizeof prompt / sizeof(int32_t), &prompt, 0);
}

int SendStatusPromptIdToGui(int kind, int id, int exactId, int seconds, int icon, int phraseId)
{
    char text[GUI_PHRASE_SIZE];
    if (*GUI_lookupPhraseByIndex(phraseId, text) == '\0')
        return -1;
    if (seconds == 0)
        seconds = kDefaultPromptSeconds;
    else if (seconds == kUntilReplaced)
        seconds = 0;
    return SendStatusPromptMsgToGui(kind, id, exactId, seconds, icon, text);
}

int SendStatusPromptIdToGui2(int kind, int id, int exactId, int seconds, int icon, int phraseId, ...)
{
    char phrase[GUI_PHRASE_SIZE];
    char text[kMaxFormattedPrompt + 1];
    va_list arguments;
    va_start(arguments, phraseId);
    GUI_formatPhraseV(text, sizeof text, GUI_lookupPhraseByIndex(phraseId, phrase), expectedArguments(phraseId),
                      arguments);
    va_end(arguments);
    if (text[0] == '\0')
        return -1;
    return SendStatusPromptMsgToGui(kind, id, exactId, seconds == 0 ? kDefaultPromptSeconds : seconds, icon, text);
}

int postDynamicCard(const char* markup, int kind)
{
    if (!storeMarkup(markup, kind)) {
        nprintf("# postDynamic error!\n");
        return -1;
    }
    return SendMsgToGuiNamedQ(GUI_QUEUE_PATH, kind, nullptr);
}

int GUI_doExtPostCard(const char* text)
{
    char path[32];
    if (!writeObjectFile(textView(text), path))
        return -1;
    const int result = SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_PUSHED_OBJECT_FILE, path);
    // Only gui removes these files, and they take up memory.
    if (result != 0)
        plat_unlink(path);
    return result;
}

int doIdle(void)
{
    return SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF, "card=idle");
}

int doInitCard(void)
{
    return SendMsgToGuiNamedQ(GUI_QUEUE_PATH, GUI_MSG_MARKUP_OR_HREF, "card=init");
}

int doQXDownKeys(int value)
{
    return value;
}

int doBootStatus(int value)
{
    return value;
}

int doDuplicatedIp(int value)
{
    return value;
}

int doDuplicatedIpKeys(int value)
{
    return value;
}

int ErrFileNotFound(int value)
{
    return value;
}

int doSoftKeySelect(int value)
{
    return value;
}

int doOnDial(int value)
{
    return value;
}
