// Turns the text of a request into its list and queues it.
#include "base/text.h"
#include "gui/markup/application.h"
#include "gui/markup/parser/text_decoder.h"
#include "gui/markup/service_urls.h"
#include "gui/runtime/pool.h"
#include "gui/runtime/queue.h"
#include "gui/runtime/state.h"
#include "lib5183/gui_messages.h"
#include "lib5183/utilities.h"

#include <array>

namespace {

constexpr std::size_t kRequestSize = 4096;

std::atomic<bool> sendAllParameters;

/// Decodes an href into a query. Each pair is decoded by itself, so that nothing a phrase or a character reference
/// expands to can begin another pair. Its values are in the code page, as a field holds them.
std::string decodeHref(std::string_view href)
{
    std::string query;
    std::array<char, kRequestSize> buffer;
    while (!href.empty() && query.size() < kRequestSize) {
        std::string pair(takeUntil(href, kPairSeparator));
        BTX_escapeText(pair);
        const char* cursor = pair.c_str();
        const std::string_view decoded =
            BTX_decodeText(cursor, buffer, TextMode::Content, {.encoding = TextEncoding::CodePage});
        std::ranges::replace_copy(decoded, std::back_inserter(query), '&', kEscapedAmpersand);
        query += '&';
    }
    query.resize(std::min(query.size(), kRequestSize - 1));
    return query;
}

void storeParameter(KeyValueList* parameters, std::string_view name, std::string_view value)
{
    if (value.empty())
        KVL_remove(parameters, std::string(name).c_str());
    else
        KVL_putCopy(parameters, name, value);
}

/// A request for a page carries the parameters as its query, so they are encoded, and sent only with a form.
void mergeQueryParameters(KeyValueList* request, const KeyValueList* parameters)
{
    for (const auto [name, value] : TextEntries(parameters)) {
        if (name == "url" && value.starts_with("http:"))
            KVL_putCopy(request, name, value);
        else if (sendAllParameters || name == "href")
            KVL_putCopy(request, name, GUI_urlEncode(value));
    }
}

void mergeParameters(KeyValueList* request, AppRef app, std::string_view name, std::string_view value)
{
    const ListLock lock;  // the application is not released meanwhile
    KeyValueList* parameters = app.parameters();
    if (!name.empty())
        storeParameter(parameters, name, value);
    if (KVL_text(request, "event") == "URL")
        mergeQueryParameters(request, parameters);
    else
        KVL_putAll(request, parameters);
}

void sendCardText(std::string_view markup)
{
    MallocPtr<char> copy(strndup(markup.data(), markup.size()));
    if (copy)
        GUI_sendObject(GUI_MSG_CARD_TEXT, std::move(copy));
    else
        nprintf("##out of memory\n");
}

}  // namespace

void GUI_setSendAllParameters(bool all)
{
    sendAllParameters = all;
}

void GUI_postHref(AppRef app, std::string_view href, std::string_view name, std::string_view value,
                  const KeyValueList* extra)
{
    GUI_checkpoint(Checkpoint::PostBegin);
    const auto voiceMail = href == "event=CALLVM" ? GUI_beginVoiceMailRequest() : std::nullopt;
    if (voiceMail)
        href = *voiceMail;
    if (href.find("<card") != std::string_view::npos) {
        sendCardText(href);
        return;
    }
    KvlPtr request(KVL_createStringList());
    KVL_parseQuery(decodeHref(href), request.get());
    KVL_putAll(request.get(), extra);
    mergeParameters(request.get(), app, name, value);
    GUI_checkpoint(Checkpoint::PostSending);
    GUI_sendObject(GUI_MSG_PARAMETER_LIST, std::move(request));
    GUI_checkpoint(Checkpoint::PostSent);
}
