// The targets that need no screen: the security daemon's replies and the HTTP request reader.
#include "gui/apps/glue/security.h"
#include "gui/build-b/http_reader.h"
#include "gui/build-b/http_tokenizer.h"
#include "secd_reqApi/sec_req_api.h"
#include "secd_reqApi/sec_req_dump.h"
#include "tests/fuzz/targets.h"
#include "tests/support/scripted_daemon.h"

namespace {

constexpr std::size_t kTypeAndIdSize = 8;

struct {
    std::mutex lock;
    std::string rest;
} nextReply;

/// A good reply follows, since the client goes on waiting after one that it does not take for its own.
ScriptedDaemon::Datagrams answer(const std::string& request)
{
    const std::lock_guard lock(nextReply.lock);
    return {request.substr(0, kTypeAndIdSize) + nextReply.rest, replyTo(request)};
}

template <typename Record, typename... Arguments>
void readRecord(auto ask, Arguments... arguments)
{
    Record record{};
    ask(arguments..., &record);
}

void summarise()
{
    SecuritySummary summary{};
    if (getSecuritySummary(&summary) != 0)
        return;
    require(summary.entryCount >= 0 && summary.entryCount <= kMaxTrustEntries, "the entries fit the summary");
    require(summary.ctlHashLength >= 0 && summary.ctlHashLength <= std::ssize(summary.ctlHash), "the hash fits");
}

constexpr void (*kSecurityRequests[])() = {
    summarise,
    [] { readRecord<int>(secReq_CTLupdate); },
    [] { readRecord<CtlInfo>(secReq_getCTLInfo); },
    [] { readRecord<CtlItemInfo>(secReq_getCTLItem, 0); },
    [] { readRecord<CertInfo>(secReq_getCertInfo, CertType::Lsc); },
    [] { readRecord<DrqsServerEntry>(secReq_getDrqs, 0); },
    [] { readRecord<DrqsStatus>(secReq_getDrqsStatus); },
    [] { isServerInCTL("server"); },
    [] { cancelLSCUpdate(); },
};

HttpdConnection connectionOf(std::string_view request, std::size_t pieceSize)
{
    return {[request, pieceSize](std::span<char> buffer) mutable {
        const std::size_t size = request.copy(buffer.data(), std::min(buffer.size(), pieceSize));
        request.remove_prefix(size);
        return static_cast<int>(size);
    }};
}

}  // namespace

void fuzzSecurity(std::string_view input)
{
    static ScriptedDaemon daemon(answer);
    daemon.forgetRequests();
    const std::uint8_t choice = takeByte(input);
    {
        const std::lock_guard lock(nextReply.lock);
        nextReply.rest = input;
    }
    kSecurityRequests[choice % std::size(kSecurityRequests)]();

    const std::string text = wordBytes({choice, 0}).append(input);
    const std::vector<std::uint8_t> datagram(text.begin(), text.end());
    secReq_dumpRep(datagram, /*withHex=*/false);
    secReq_dumpReq(datagram, /*withHex=*/datagram.size() % 16 == 0);
}

void fuzzRequests(std::string_view input)
{
    const std::size_t pieceSize = 1 + takeByte(input);
    HttpdConnection connection = connectionOf(input, pieceSize);
    HTTPD_readBasicCredentials(connection);
    require(HTTPD_readFormBody(connection).size() <= kHttpdMaxBody, "a body keeps to its size");

    connection = connectionOf(input, pieceSize);
    for (std::string line; !(line = HTTPD_readLine(connection)).empty();) {
        require(line.size() <= kHttpdMaxLine, "a line keeps to its size");
        HTTPD_parseSessionCookie(line);
        for (HttpdTokenizer words = HTTPD_tokInit(line, " :"); HTTPD_tokNextNumber(words);) {
        }
    }
}
