#include "secd_reqApi/sec_req_dump.h"

#include "base/text.h"
#include "secd_common/sec_err.h"
#include "secd_common/sec_log.h"
#include "secd_reqApi/sec_req_layouts.h"
#include "secd_reqApi/sec_req_names.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kWord = sizeof(std::int32_t);

template <typename Value>
Value readAt(Bytes bytes, std::size_t offset = 0)
{
    Value value;
    std::memcpy(&value, bytes.subspan(offset, sizeof value).data(), sizeof value);
    return value;
}

/// The bytes of a field that are to be dumped in hexadecimal; none for most kinds.
Bytes bytesOf(const SecField& field, Bytes body)
{
    if (field.kind == SecFieldKind::FlaggedBytes && readAt<std::int32_t>(body, field.offset - kWord) == 1)
        return body.subspan(field.offset, field.size);
    if (field.kind != SecFieldKind::Bytes)
        return {};
    const std::size_t room = field.size - kWord;
    const auto length = readAt<std::uint32_t>(body, field.offset + room);
    return body.subspan(field.offset, length <= room ? length : 0);
}

std::string valueOf(const SecField& field, Bytes body)
{
    const auto word = readAt<std::int32_t>(body, field.offset);
    const auto text = fieldView({reinterpret_cast<const char*>(&body[field.offset]), field.size});
    switch (field.kind) {
    case SecFieldKind::Number: return std::to_string(word);
    case SecFieldKind::Unsigned: return std::to_string(static_cast<std::uint32_t>(word));
    case SecFieldKind::Time: return std::to_string(static_cast<std::uint32_t>(word)) + " (seconds, gmtime)";
    case SecFieldKind::Flag: return std::to_string(word) + (word == 1 ? " (YES)" : " (NO)");
    case SecFieldKind::Choice: return word == 1 ? "yes" : field.other;
    case SecFieldKind::Code: return std::to_string(word) + " (" + field.name(word) + ")";
    case SecFieldKind::Text: return std::string(text.empty() ? field.other : text);
    default: return bytesOf(field, body).empty() ? field.other : "";
    }
}

void printBody(const SecBodyLayout* layout, Bytes body)
{
    if (!layout || body.size() < layout->size)
        return;
    secLog_print("  %s:\n", layout->title);
    for (const SecField& field : layout->fields) {
        if (field.kind == SecFieldKind::Secret)
            secLog_print("   %s\n", field.label);
        else
            secLog_print("   %-10s : %s\n", field.label, valueOf(field, body).c_str());
        secLog_hexDump(bytesOf(field, body));
    }
}

void printIdentity(SecurityRequestType type, std::uint32_t id)
{
    secLog_print("   req-type     : %d (%s)\n", static_cast<int>(type), secReq_typeName(type));
    secLog_print("   req-id       : %d (pid:%u/seq:%u) \n", static_cast<int>(id),
                 (id >> kSecSequenceBits) & kSecPidMask, id & ((1U << kSecSequenceBits) - 1));
}

void printHeader(const SecRequestHeader& header)
{
    printIdentity(header.type, header.id);
    secLog_print("   clnt-pid     : %d \n", header.clientPid);
    secLog_print("   max-sec      : %d (%s)\n", header.maxSeconds, header.maxSeconds == 0 ? "no timeout" : "timeout");
}

void printHeader(const SecReplyHeader& header)
{
    printIdentity(header.type, header.id);
    secLog_print("   status       : %d (%s) \n", header.status,
                 secRep_statusName(static_cast<SecStatus>(header.status)));
    secLog_print("   errcode      : %d (%s)\n", static_cast<int>(header.errorClass),
                 secErr_codeName(header.errorClass));
    secLog_print("   sub-errcode  : %d (%s)\n", header.subError,
                 secErr_subcodeName(header.errorClass, header.subError));
    secLog_print("   err-desc     : <%s>\n", std::string(fieldView(header.description)).c_str());
}

/// A secret is the last field of its body, so everything from there on is masked, however long the datagram is.
void printMaskedHex(Bytes datagram, std::size_t headerSize, const SecBodyLayout* layout)
{
    std::vector<std::uint8_t> shown(datagram.begin(), datagram.end());
    if (layout && layout->fields.back().kind == SecFieldKind::Secret) {
        const std::size_t secret = std::min(headerSize + layout->fields.back().offset, shown.size());
        std::ranges::fill(std::span(shown).subspan(secret), '*');
    }
    secLog_hexDump(shown);
}

/// What differs between the dump of a request and that of a reply.
struct Direction {
    const char* upper;
    const char* lower;
    const SecBodyLayout* (*layoutOf)(SecurityRequestType);
};

template <typename Header>
void dump(const Direction& direction, Bytes datagram, bool withHex)
{
    const SecBodyLayout* layout = nullptr;
    secLog_print("BEGIN SEC %s:\n", direction.upper);
    if (datagram.size() >= sizeof(Header)) {
        const auto header = readAt<Header>(datagram);
        layout = direction.layoutOf(header.type);
        printHeader(header);
        if (header.type < SecurityRequestType::SetMode || header.type > SecurityRequestType::RandomBytes)
            secLog_print("   *** unknown %s type *** \n", direction.lower);
        printBody(layout, datagram.subspan(sizeof(Header)));
    } else {
        secLog_print("   *** null/bad %s ***\n", direction.lower);
    }
    if (withHex) {
        secLog_print("  %s DUMP (%zu b):\n", direction.upper, datagram.size());
        printMaskedHex(datagram, sizeof(Header), layout);
    }
    secLog_print("END SEC %s\n", direction.upper);
}

}  // namespace

void secReq_dumpReq(std::span<const std::uint8_t> request, bool withHex)
{
    dump<SecRequestHeader>({"REQ", "req", secReq_requestLayout}, request, withHex);
}

void secReq_dumpRep(std::span<const std::uint8_t> reply, bool withHex)
{
    dump<SecReplyHeader>({"REP", "rep", secReq_replyLayout}, reply, withHex);
}
