// The targets whose input ends up on the screen: cards, objects, replies, pushes and the frames of the GUI queue.
#include "gui/apps/xml_services/app.h"
#include "gui/apps/xml_services/execute_items.h"
#include "gui/apps/xml_services/internal_uris.h"
#include "gui/markup/browser.h"
#include "gui/net/http_reply.h"
#include "gui/runtime/queue.h"
#include "gui/threads/held_gui_block.h"
#include "lib5183/gui_messages.h"
#include "sim/root.h"
#include "tests/fuzz/session.h"
#include "tests/fuzz/targets.h"

namespace {

constexpr const char* kPageUrl = "http://127.0.0.1/folder/page";
constexpr int kMaxQueueFrames = 24;

void fetchServicePage(std::string_view reply)
{
    QXX_requestApp(kPageUrl);
    settleSession();
    answerRequests(reply);
}

/// Everything that a reply leaves behind when it arrives in pieces of a size.
auto parseReply(std::string_view reply, std::size_t pieceSize)
{
    HttpReplyParser parser;
    HttpCookieJar jar;
    HttpRequest request;
    request.state = HttpState::ReadingHeaders;
    request.url = kPageUrl;
    request.room = 256;
    const HttpTarget server = HTTP_parseUrl(kPageUrl).value_or(HttpTarget{});
    for (; !reply.empty() && request.state < HttpState::Finished; reply = textAfter(reply, pieceSize))
        HTTP_onResponseData(parser, request, jar, server, textHead(reply, pieceSize));
    require(request.body.size() < request.room, "a body fits its room");
    const HttpReplyHead& head = request.reply;
    return std::tuple(request.state, request.url, request.body, head.status, head.reason, head.refreshSeconds,
                      head.content, head.utf8, head.expired,
                      HTTP_buildCookieHeader(jar, {server.host, server.port, "folder/page"}));
}

/// Some kinds only say that a text waits in the GUI block or in a file.
std::string placePayload(int kind, std::string_view payload)
{
    constexpr const char* kPushedFile = GUI_OBJECT_FILE_PREFIX ".0000";
    if (kind == GUI_MSG_PUSHED_OBJECT_FILE && payload.starts_with('<')) {
        writeFile(kPushedFile, payload);
        return kPushedFile;
    }
    if (kind == GUI_MSG_DYNAMIC_CARD || kind == GUI_MSG_DYNAMIC_KEYS) {
        const HeldGuiBlock block;
        fillField(block->dynamicCard, payload);
        fillField(block->dynamicKeys, payload);
    }
    return std::string(payload);
}

}  // namespace

void fuzzCards(std::string_view input)
{
    beginSession();
    const std::string card(takeSection(input));
    const KvlPtr parameters(KVL_createStringList());
    KVL_parseQuery(takeSection(input), parameters.get());
    BTX_showCard(card.c_str(), parameters.get());
    playSession(input);
}

void fuzzObjects(std::string_view input)
{
    beginSession();
    fetchServicePage(std::string("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n").append(takeSection(input)));
    playSession(input);
}

void fuzzReplies(std::string_view input)
{
    beginSession();
    const std::string_view reply = takeSection(input);
    require(parseReply(reply, reply.size()) == parseReply(reply, 1 + reply.size() % 7),
            "a reply means the same however it is cut");
    GUI_postHref(GUI_currentApp(), Href().add("href", kPageUrl));
    settleSession();
    answerRequests(reply);
    fetchServicePage(reply);
    playSession(input);
}

void fuzzPushes(std::string_view input)
{
    beginSession();
    const std::string_view push = takeSection(input);
    if (push.find('<') == push.npos)
        QXX_handleInternalUri(push, /*answer=*/true);
    else
        QXX_answerPush(
            push, [](PushOutcome, const std::string& response) { require(response.size() < 512, "a response fits"); });
    playSession(input);
}

void fuzzQueue(std::string_view input)
{
    constexpr std::size_t kWord = sizeof(std::int32_t);
    beginSession();
    for (int i = 0; i < kMaxQueueFrames && !input.empty(); ++i) {
        std::string_view section = takeSection(input);
        const int kind = takeByte(section);
        std::string payload = placePayload(kind, section);
        const std::size_t words = (payload.size() + kWord - 1) / kWord;
        payload.resize(words * kWord);
        fifoSend(GUI_queue().fd, kind, static_cast<int>(words), payload.data(), 0);
        settleSession();
    }
}
