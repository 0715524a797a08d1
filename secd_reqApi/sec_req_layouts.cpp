/*
 * Describes message bodies as constant tables, so that a dump needs no code of its own for each
 * message. The field tables come first; kRequests and kReplies then tie a type to a title, a body
 * size and one of those tables, and the two lookup functions at the end search them. Codes become
 * names through function pointers stored in the fields. Offsets and sizes follow the protocol
 * structs by themselves, but code ranges, first codes and tables shared by two messages must be
 * kept in step by hand.
 */
#include "secd_reqApi/sec_req_layouts.h"

#include "secd_common/sec_names.h"
#include "secd_reqApi/sec_req_names.h"

#include <algorithm>

/// A member's offset and size, as a SecField begins with them.
#define PLACE(Record, member) offsetof(Record, member), sizeof(Record::member)

namespace {

using Kind = SecFieldKind;
using Type = SecurityRequestType;

// Codes, lengths and single-word bodies all have this size, which is also the default size of a
// SecField.
constexpr std::size_t kWord = sizeof(std::int32_t);

// The fallback texts are named arrays because a template argument of type const char* cannot be a
// string literal.
constexpr char kUnknown[] = "unknown";
constexpr char kUnknownUpper[] = "UNKNOWN";
constexpr char kInvalid[] = "unknown/invalid";
constexpr char kFailed[] = "FAILED";

// In these lists a name's position gives its code, counted from the first code stated where the
// list is used. Code 2 is ENCR in kModes, which starts at 0, but KRV in kServerTypes, which starts
// at 1. Inserting a name in the middle renames every code after it.
constexpr const char* kModes[] = {"NONE", "AUTH", "ENCR"};
constexpr const char* kServerTypes[] = {"TFTP", "KRV", "WMBT", "DRQS"};
constexpr const char* kEntityTypes[] = {"WMBT", "HTTPS_ROOT", "HTTPS_SRVR", "HTTPS_CLNT"};
constexpr const char* kItemTypes[] = {"VOKT", "KRV", "KRV-TFTP", "TFTP", "DRQS"};
constexpr const char* kCertTypes[] = {"MIC", "LSC"};
constexpr const char* kAuthModes[] = {"AUTH_DEFAULT", "AUTH_LSC_PRECED", "AUTH_MIC_PRECED"};
constexpr const char* kInitReasons[] = {"MANUAL", "AUTO", "PKEY_MISMATCH", "DECR_FAILURE"};

// Makes one plain function per list, so that its address fits SecField::name, which can carry no
// list or first code along. Codes outside the list give Other.
template <const auto& Names, int First, const char* Other = kUnknown>
const char* listed(int code)
{
    return sec_nameOf(Names, code, Other, First);
}

// Restricts the shared status names to those that make sense for one reply: a status outside First
// to Last gives Other even if it has a name of its own. This relies on the related SecStatus
// values being contiguous and in order.
template <SecStatus First, SecStatus Last, const char* Other = kUnknown>
const char* result(int code)
{
    const auto status = static_cast<SecStatus>(code);
    return status >= First && status <= Last ? secRep_statusName(status) : Other;
}

// Adapts the typed name function to the int parameter that SecField::name requires; endReason does
// the same for its enum.
const char* progress(int code)
{
    return secReq_drqsStatusName(static_cast<DrqsProgress>(code));
}

const char* endReason(int code)
{
    return secReq_drqsReasonName(static_cast<DrqsEndReason>(code));
}

// Leaves size at its default of one word, so the member at this offset must be a 32-bit integer or
// an enum of that size.
constexpr SecField code(const char* label, std::size_t offset, const char* (*name)(int))
{
    return {.label = label, .kind = Kind::Code, .offset = offset, .name = name};
}

/// The length word that ends a SecBytes.
constexpr SecField length(const char* label, std::size_t offset, std::size_t size)
{
    // PLACE supplies both offset and size. For a SecBytes at offset 8 that is 24 bytes long, the
    // length word is at 8 + 24 - 4 = 28.
    return {label, Kind::Number, offset + size - kWord};
}

// This and the next tables describe bodies that are a single word, hence offset 0 and no struct.
constexpr SecField kSetMode[] = {code("req mode", 0, listed<kModes, 0>)};
constexpr SecField kIndex[] = {{"index", Kind::Number, 0}};
constexpr SecField kCount[] = {{"num bytes", Kind::Number, 0}};
constexpr SecField kCertType[] = {code("cert type", 0, listed<kCertTypes, 0>)};
constexpr SecField kUpdateReply[] = {code("result", 0, result<SecStatus::UpdateFailedNoCtl, SecStatus::Updated>)};

// The first two fields also serve the lookup request, so name and type must stay in front and in
// this order.
constexpr SecField kLookupReply[] = {
    {"srvr name", Kind::Text, PLACE(LookupReply, name)},
    code("srvr type", offsetof(LookupReply, type), listed<kServerTypes, 1>),
    code("result", offsetof(LookupReply, result), result<SecStatus::Secure, SecStatus::NotFound>),
};

// For the expected encryption only the value 1 shows as "yes"; 0 and any other number show as
// "don't know".
constexpr SecField kVerifyRequest[] = {
    {"file path", Kind::Text, PLACE(VerifyRequest, path)},
    {"exp name", Kind::Text, PLACE(VerifyRequest, expectedName)},
    {"exp encr", Kind::Choice, PLACE(VerifyRequest, expectEncrypted), "don't know"},
};

// A result outside the verification range reads FAILED instead of unknown, so an unexpected status
// is not mistaken for a success.
constexpr SecField kVerifyReply[] = {
    {"file path", Kind::Text, PLACE(VerifyReply, path)},
    {"exp name", Kind::Text, PLACE(VerifyReply, expectedName)},
    code("result", offsetof(VerifyReply, result), result<SecStatus::Verified, SecStatus::DecryptFailed, kFailed>),
};

// The hash has no field for its flag: FlaggedBytes looks at the word directly before the bytes, so
// that word must stay next to the hash in AddEntityRequest.
constexpr SecField kAddEntity[] = {
    code("type", offsetof(AddEntityRequest, type), listed<kEntityTypes, 1>),
    {"ip addr", Kind::Text, PLACE(AddEntityRequest, address)},
    {"dns name", Kind::Text, PLACE(AddEntityRequest, dnsName)},
    {"cert file", Kind::Text, PLACE(AddEntityRequest, certificateFile)},
    {"cert hash", Kind::FlaggedBytes, PLACE(AddEntityRequest, hash)},
    {"persist", Kind::Choice, PLACE(AddEntityRequest, persist), "no"},
};

// An empty address is shown as a request to delete all.
constexpr SecField kDeleteEntity[] = {
    code("type", offsetof(DeleteEntityRequest, type), listed<kEntityTypes, 1>),
    {"ip addr", Kind::Text, PLACE(DeleteEntityRequest, address), "(delete all)"},
};

// Each length is listed ahead of its bytes, although in the body the length word comes after them.
constexpr SecField kCtlInfo[] = {
    {"has CTL", Kind::Flag, PLACE(CtlInfo, hasCtl)},     {"is valid", Kind::Flag, PLACE(CtlInfo, isValid)},
    {"entries", Kind::Number, PLACE(CtlInfo, entries)},  length("hash len", PLACE(CtlInfo, hash)),
    {"hash val", Kind::Bytes, PLACE(CtlInfo, hash)},     length("signer len", PLACE(CtlInfo, signer)),
    {"signer val", Kind::Bytes, PLACE(CtlInfo, signer)}, length("issuer len", PLACE(CtlInfo, issuer)),
    {"issuer val", Kind::Bytes, PLACE(CtlInfo, issuer)}, length("serial len", PLACE(CtlInfo, serial)),
    {"serail val", Kind::Bytes, PLACE(CtlInfo, serial)}, {"timestamp", Kind::Unsigned, PLACE(CtlInfo, timestamp)},
};

constexpr SecField kCtlItem[] = {
    {"index", Kind::Number, PLACE(CtlItemInfo, index)},
    {"has item", Kind::Flag, PLACE(CtlItemInfo, hasItem)},
    code("item type", offsetof(CtlItemInfo, type), listed<kItemTypes, 0, kInvalid>),
    {"ip addr", Kind::Text, PLACE(CtlItemInfo, address), "(n/a)"},
    {"dns name", Kind::Text, PLACE(CtlItemInfo, dnsName), "(n/a)"},
    {"has cert", Kind::Flag, PLACE(CtlItemInfo, hasCertificate)},
};

constexpr SecField kCertInfo[] = {
    code("cert type", offsetof(CertInfo, type), listed<kCertTypes, 0>),
    {"has cert", Kind::Flag, PLACE(CertInfo, hasCertificate)},
    {"is valid", Kind::Flag, PLACE(CertInfo, isValid)},
    length("hash len", PLACE(CertInfo, hash)),
    {"hash val", Kind::Bytes, PLACE(CertInfo, hash)},
    length("subj len", PLACE(CertInfo, subject)),
    {"subj val", Kind::Bytes, PLACE(CertInfo, subject)},
    length("issuer len", PLACE(CertInfo, issuer)),
    {"issuer val", Kind::Bytes, PLACE(CertInfo, issuer)},
    length("serial len", PLACE(CertInfo, serial)),
    {"serial val", Kind::Bytes, PLACE(CertInfo, serial)},
    {"not before", Kind::Time, PLACE(CertInfo, notBefore)},
    {"not after", Kind::Time, PLACE(CertInfo, notAfter)},
};

constexpr SecField kDrqsSet[] = {
    {"ip addr", Kind::Text, PLACE(DrqsServerEntry, address)},
    {"dns name", Kind::Text, PLACE(DrqsServerEntry, dnsName)},
    {"port", Kind::Number, PLACE(DrqsServerEntry, port)},
    {"priority", Kind::Number, PLACE(DrqsServerEntry, priority)},
};

// The server entry is nested in the reply, so offsets are taken through entry and count from the
// start of the whole reply. Unlike the set request, this table includes the valid flag.
constexpr SecField kDrqsGet[] = {
    {"index", Kind::Number, PLACE(DrqsGetReply, index)},
    {"valid", Kind::Flag, PLACE(DrqsGetReply, entry.valid)},
    {"ip addr", Kind::Text, PLACE(DrqsGetReply, entry.address)},
    {"dns name", Kind::Text, PLACE(DrqsGetReply, entry.dnsName)},
    {"port", Kind::Number, PLACE(DrqsGetReply, entry.port)},
    {"priority", Kind::Number, PLACE(DrqsGetReply, entry.priority)},
};

// Both codes start at 1, so 0 shows as UNKNOWN. The authentication string must keep the kind
// Secret; as Text it would end up in the log.
constexpr SecField kDrqsStart[] = {
    code("auth mode", offsetof(DrqsStartRequest, mode), listed<kAuthModes, 1, kUnknownUpper>),
    code("reason", offsetof(DrqsStartRequest, reason), listed<kInitReasons, 1, kUnknownUpper>),
    {"(to avoid exposure, auth string is not printed)", Kind::Secret, PLACE(DrqsStartRequest, authString)},
};

constexpr SecField kDrqsStatus[] = {
    {"ip addr", Kind::Text, PLACE(DrqsStatus, address)},
    code("status", offsetof(DrqsStatus, status), progress),
    code("reason", offsetof(DrqsStatus, reason), endReason),
};

// Only the count is shown. The random data may serve as key material, so its field is a remark and
// not Bytes.
constexpr SecField kRandom[] = {
    {"num bytes", Kind::Number, PLACE(RandomReply, count)},
    {"(to avoid exposure, rand data is not printed)", Kind::Secret, PLACE(RandomReply, bytes)},
};

// A type without a row has no body to show. The lookup request borrows the first two fields of the
// reply, whose offsets come from LookupReply, so LookupRequest must begin with the same name and
// type members. Each size must match the struct that the fields were measured in.
constexpr SecBodyLayout kRequests[] = {
    {Type::SetMode, "SEC MODE REQ", kWord, kSetMode},
    {Type::LookupServer, "LOOKUP REQ", sizeof(LookupRequest), std::span(kLookupReply).first(2)},
    {Type::VerifyFile, "VERIFY REQ", sizeof(VerifyRequest), kVerifyRequest},
    {Type::CertInfo, "CERT INFO REQ", kWord, kCertType},
    {Type::AddEntity, "ADD ENTITY REQ", sizeof(AddEntityRequest), kAddEntity},
    {Type::DeleteEntity, "DEL ENITYT REQ", sizeof(DeleteEntityRequest), kDeleteEntity},
    {Type::CtlItem, "CTL ITEM REQ", kWord, kIndex},
    {Type::DrqsSet, "DRQS SET REQ", sizeof(DrqsServerEntry), kDrqsSet},
    {Type::DrqsGet, "DRQS GET REQ", kWord, kIndex},
    {Type::DrqsStart, "DRQS START REQ", sizeof(DrqsStartRequest), kDrqsStart},
    {Type::RandomBytes, "GET RAND BYTES REQ", kWord, kCount},
};

// Rows are keyed by the type of the request being answered, so one type can have a row in either
// table, in both or in neither.
constexpr SecBodyLayout kReplies[] = {
    {Type::CtlUpdate, "CTL UPDATE REP", kWord, kUpdateReply},
    {Type::LookupServer, "LOOKUP REP", sizeof(LookupReply), kLookupReply},
    {Type::VerifyFile, "VERIFY REP", sizeof(VerifyReply), kVerifyReply},
    {Type::CtlInfo, "CTL INFO REP", sizeof(CtlInfo), kCtlInfo},
    {Type::CertInfo, "CERT INFO REP", sizeof(CertInfo), kCertInfo},
    {Type::CtlItem, "CTL ITEM REP", sizeof(CtlItemInfo), kCtlItem},
    {Type::DrqsGet, "DRQS GET REP", sizeof(DrqsGetReply), kDrqsGet},
    {Type::DrqsStatus, "DRQS STATUS REP", sizeof(DrqsStatus), kDrqsStatus},
    {Type::RandomBytes, "GET RAND BYTES REP", sizeof(RandomReply), kRandom},
};

// A linear search that stops at the first match, so a second row for the same type would never be
// found. The result points into a static table and stays valid for the life of the program.
const SecBodyLayout* find(std::span<const SecBodyLayout> layouts, Type type)
{
    const auto found = std::ranges::find(layouts, type, &SecBodyLayout::type);
    return found != layouts.end() ? &*found : nullptr;
}

}  // namespace

// Callers must check for null: requests such as CtlInfo have no row here although their replies
// do.
const SecBodyLayout* secReq_requestLayout(SecurityRequestType type)
{
    return find(kRequests, type);
}

// Null here is normal too, for instance for SetMode, which has a request body but no reply body.
const SecBodyLayout* secReq_replyLayout(SecurityRequestType type)
{
    return find(kReplies, type);
}
