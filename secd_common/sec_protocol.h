// The datagrams that pass between the security daemon and its clients.
//
// A request is a SecRequestHeader and the body of its type; the one reply to it is a SecReplyHeader and a body. Numbers
// are in host order. CTL is the certificate trust list, DRQS the proxy through which the telephone enrols for its
// locally significant certificate (LSC); the MIC is the certificate that the factory installed.
#pragma once

#include <cstddef>
#include <cstdint>

/// The daemon's datagram socket. A client binds to kSecClientPrefix, an underscore and its own name.
constexpr char kSecServerPath[] = "/tmp/secSrvrSock";
constexpr char kSecClientPrefix[] = "/tmp/secClnt";
constexpr std::size_t kSecMaxDatagram = 512;

/// The programs that carry out the two certificate operations, and the files whose presence shows the outcome.
constexpr char kMicUpdateProgram[] = "/sbin/getcert";
constexpr char kLscUpdateProgram[] = "/sbin/drqsclnt";
constexpr char kMicMarkerPath[] = "/flash1/rovtCert/certOK";
constexpr char kLscCertificatePath[] = "/flash0/sec/lsc0/phone.crt";
constexpr char kLscKeyPath[] = "/flash0/sec/lsc0/phoneKey.pvt";

/// Each with its request body and its reply body, where it has one.
enum class SecurityRequestType : std::uint8_t {
    SetMode = 1,  ///< the mode, a word
    CtlUpdate,    ///< answered with a SecStatus
    CtlDelete,
    LookupServer,  ///< LookupRequest; LookupReply
    VerifyFile,    ///< VerifyRequest; VerifyReply
    CtlInfo,       ///< answered with a CtlInfo
    CertInfo,      ///< CertType; CertInfo
    AddEntity,     ///< AddEntityRequest
    DeleteEntity,  ///< DeleteEntityRequest
    CtlItem,       ///< the index, a word; CtlItemInfo
    DrqsClear,
    DrqsSet,    ///< DrqsServerEntry
    DrqsGet,    ///< the index, a word; DrqsGetReply
    DrqsStart,  ///< DrqsStartRequest
    DrqsCancel,
    DrqsStatus,   ///< answered with a DrqsStatus
    RandomBytes,  ///< the count, a word; RandomReply
};

/// The outcome in a reply's header, and the results in the bodies of an update, a lookup and a verification.
enum class SecStatus : std::int32_t {
    Ok,
    Failed,
    Waiting,
    Aborted,
    UpdateFailedNoCtl,
    UpdateFailed,
    UpdateInitial,
    UpdateUnchanged,
    Updated,
    Secure,
    NonSecure,
    NotFound,
    Verified,
    VerifyFailed,
    VerifiedAndDecrypted,
    FileNotEncrypted,
    KeyMismatch,
    DecryptFailed,
};

/// Which list a reply's sub-error comes from.
enum class SecErrorClass : std::int32_t {
    None,
    Internal,  ///< SecInternalError
    System,    ///< an errno
    Certificate,
    SslHandshake,
    SslAlert,
    SslLibrary,
    Ctl,
    Verify,
    Tftp,
    Drqs,
    Unknown,
};

/// The sub-errors of SecErrorClass::Internal that a client raises itself.
enum class SecInternalError : std::int32_t {
    BadArgument = 1,
    ResourceBusy = 2,
    InitFailed = 3,
    BadRequest = 4,
    BadReply = 5,
    WrongReply = 6,
    Timeout = 7,
    ServerExited = 12,
    NoService = 13,
};

/// A request id is the low 16 bits of the client's pid above a sequence number of this many bits.
constexpr int kSecSequenceBits = 14;
constexpr std::uint32_t kSecPidMask = 0xFFFF;

struct SecRequestHeader {
    SecurityRequestType type;
    std::uint8_t zero[3];
    std::uint32_t id;
    std::int32_t clientPid;
    std::int32_t maxSeconds;  ///< how long the client waits; 0: without limit
};
static_assert(sizeof(SecRequestHeader) == 16 && offsetof(SecRequestHeader, id) == 4);

struct SecReplyHeader {
    SecurityRequestType type;
    std::uint8_t padding1[3];
    std::uint32_t id;
    std::uint8_t status;  ///< SecStatus
    std::uint8_t padding2[3];
    SecErrorClass errorClass;
    std::int32_t subError;
    char description[64];
};
static_assert(sizeof(SecReplyHeader) == 84 && offsetof(SecReplyHeader, errorClass) == 12);

/// A run of bytes and how many of them count; a length outside 1 to `Size` means none.
template <std::size_t Size>
struct SecBytes {
    std::uint8_t bytes[Size];
    std::int32_t length;
};

enum class SecServerType : std::int32_t { Tftp = 1, Krv, Wmbt, Drqs };

struct LookupRequest {
    SecServerType type;
    char name[64];  ///< not terminated when full
};
static_assert(sizeof(LookupRequest) == 68);

struct LookupReply {
    SecServerType type;
    char name[64];
    SecStatus result;
};
static_assert(sizeof(LookupReply) == 72);

struct VerifyRequest {
    char path[128];
    char expectedName[128];
    std::int32_t expectEncrypted;
};
static_assert(sizeof(VerifyRequest) == 260);

struct VerifyReply {
    char path[128];
    char expectedName[128];
    SecStatus result;
};
static_assert(sizeof(VerifyReply) == 260);

struct AddEntityRequest {
    std::int32_t type;
    char address[20];
    char dnsName[64];
    char certificateFile[128];
    std::int32_t hasHash;
    std::uint8_t hash[16];
    std::int32_t persist;
};
static_assert(sizeof(AddEntityRequest) == 240);

struct DeleteEntityRequest {
    std::int32_t type;
    char address[20];  ///< empty: all of that type
};
static_assert(sizeof(DeleteEntityRequest) == 24);

/// The trust list as a whole.
struct CtlInfo {
    std::int32_t hasCtl;
    std::int32_t isValid;
    std::int32_t entries;
    SecBytes<20> hash;
    SecBytes<80> signer;
    SecBytes<64> issuer;
    SecBytes<32> serial;
    std::uint32_t timestamp;
};
static_assert(sizeof(CtlInfo) == 228 && offsetof(CtlInfo, signer) == 36 && offsetof(CtlInfo, serial) == 188);

enum class CertType : std::int32_t { Mic, Lsc };

/// One of the telephone's two certificates.
struct CertInfo {
    CertType type;
    std::int32_t hasCertificate;
    std::int32_t isValid;
    SecBytes<20> hash;
    SecBytes<80> subject;
    SecBytes<80> issuer;
    SecBytes<32> serial;
    std::uint32_t notBefore;
    std::uint32_t notAfter;
};
static_assert(sizeof(CertInfo) == 248 && offsetof(CertInfo, issuer) == 120 && offsetof(CertInfo, notBefore) == 240);

enum class CtlItemType : std::int32_t { None = -1, Vokt, Krv, KrvTftp, Tftp, Drqs };
constexpr int kMaxCtlIndex = 100;

/// One entry of the trust list.
struct CtlItemInfo {
    std::int32_t index;
    std::int32_t hasItem;
    CtlItemType type;
    char address[32];
    char dnsName[64];
    std::int32_t hasCertificate;
};
static_assert(sizeof(CtlItemInfo) == 112 && offsetof(CtlItemInfo, dnsName) == 44);

/// One proxy server.
struct DrqsServerEntry {
    char address[20];
    char dnsName[64];
    std::int32_t port;
    std::int32_t priority;
    std::int32_t valid;
};
static_assert(sizeof(DrqsServerEntry) == 96 && offsetof(DrqsServerEntry, port) == 84);

struct DrqsGetReply {
    std::int32_t index;
    DrqsServerEntry entry;
};
static_assert(sizeof(DrqsGetReply) == 100);

enum class DrqsAuthMode : std::int32_t { Default = 1, LscPreceded, MicPreceded };
enum class DrqsInitReason : std::int32_t { Manual = 1, Auto, KeyMismatch, DecryptFailure };

struct DrqsStartRequest {
    DrqsAuthMode mode;
    DrqsInitReason reason;
    char authString[64];
};
static_assert(sizeof(DrqsStartRequest) == 72);

/// How far an enrolment has come.
enum class DrqsProgress : std::int32_t {
    Unknown = -1,
    None,
    Started,
    Connecting,
    ConnectFailed,
    Connected,
    Authenticating,
    AuthenticationError,
    GeneratingKey,
    KeyGenerationFailed,
    InProgress,
    Retrying,
    Cancelled,
    Aborted,
    TimedOut,
    Failed,
    Success,
    Installed,
    Updated,
    Deleted,
};

enum class DrqsEndReason : std::int32_t { NotEnded = -1, NoAction, CertificateUpdate, Unexpected };

struct DrqsStatus {
    char address[20];  ///< of the proxy being talked to
    DrqsProgress status;
    DrqsEndReason reason;
};
static_assert(sizeof(DrqsStatus) == 28);

struct RandomReply {
    std::int32_t count;
    std::uint8_t bytes[256];
};
static_assert(sizeof(RandomReply) == 260);
