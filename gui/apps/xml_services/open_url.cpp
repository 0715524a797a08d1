#include "base/text.h"
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/internal_uris.h"
#include "gui/apps/xml_services/pages.h"
#include "gui/apps/xml_services/urls.h"
#include "gui/markup/draw/inline_code.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/net/http_client.h"
#include "gui/runtime/href.h"
#include "gui/runtime/queue.h"
#include "lib5183/gui_messages.h"
#include "lib5183/utilities.h"

namespace {

void requestStream(const StreamUri& uri)
{
    const bool receive = uri.direction == StreamDirection::Receive;
    const std::string_view address = textAfter(uri.address, uri.address.find_first_not_of('/'));
    if (address == "Stop")
        GUI_postHref(nullptr, Href("href=basic").add("event", receive ? "STOP_RX" : "STOP_TX"));
    else
        GUI_postHref(nullptr, QXX_shortRequest(receive ? "href=basic&amp;event=DO_RTPRX&amp;url="
                                                       : "href=basic&amp;event=DO_RTPTX&amp;url=",
                                               address));
}

/// A laid-out text on one line again, without its icons.
std::string plainText(std::string_view text)
{
    std::string plain;
    while (!text.empty()) {
        const std::string_view before = text;
        const TextUnit unit = INL_takeUnit(text);
        const bool blank = unit.character == ' ' || unit.character == '\n';
        if (blank && !plain.empty() && plain.back() != ' ')
            plain += ' ';
        else if (!blank && !unit.isCode)
            plain += textHead(before, unit.size);
    }
    return plain;
}

/// A new level is named after the item that led to it, or else after the page it came from.
std::string levelTitle(const KeyValueList* parameters)
{
    const char* index = KVL_get(parameters, kQxxItemParameter);
    const ListItem* item = index ? WIN_listItem(leadingNumber(index)) : nullptr;
    if (item)
        return plainText(item->text);
    return QXX_state().history.levels.empty() ? QXX_state().title : plainText(WIN_mainList().title);
}

}  // namespace

void QXX_openUrl(const KeyValueList* parameters, std::string_view url, HistoryMode mode)
{
    const std::string plainUrl = GUI_unescapeValue(url);
    if (const auto stream = QXX_parseStreamUri(plainUrl, /*anyCase=*/true)) {
        requestStream(*stream);
        return;
    }
    if (QXX_handleInternalUri(plainUrl, /*answer=*/false) != UriResult::NotInternal)
        return;
    if (!HTTP_isHttpUrl(plainUrl)) {
        nprintf("CAN'T HANDLE href=%s\n", plainUrl.c_str());
        return;
    }
    QxxState& state = QXX_state();
    const std::string page = QXX_buildPageUrl(plainUrl, parameters);
    if (mode == HistoryMode::Start)
        state.history = {};
    if (mode != HistoryMode::Keep)
        QXX_pushLevel(state.history, page, levelTitle(parameters));
    state.redirects = 0;
    if (mode == HistoryMode::Add && QXX_isUrlTooLong(plainUrl))
        QXX_post("card=error");  // its level is there for the card's Back to leave
    else
        QXX_fetchPage(page);
}

void QXX_fetchPage(const std::string& url)
{
    QxxState& state = QXX_state();
    QXX_resetPending();
    if (state.fetch == 0)
        WIN_saveSoftKeys();
    QXX_post("card=keyscancel");
    state.fetchedUrl = url;
    const HttpRequestPtr request = HTTP_newRequest(url, kQxxBufferSize, QXX_onHttpComplete);
    state.fetch = request->id;
    QXX_addPending(request);
}

void QXX_onHttpComplete(HttpRequest& request)
{
    GUI_sendMessage(GUI_MSG_XML_ANSWER, request.id);
}

void QXX_returnToPage()
{
    if (std::exchange(QXX_state().fetch, 0) != 0)
        WIN_restoreSoftKeys();
    GUI_setInstructionText(0, {});
}
