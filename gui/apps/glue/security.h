// What the settings screens need of the telephone's security: a summary to show, and the certificate operations.
//
// GUI thread only. The functions that ask the security daemon wait for its answer.
#pragma once

#include <array>
#include <cstdint>

constexpr int kMaxTrustEntries = 32;

/// One server that the telephone trusts. Both texts are terminated.
struct TrustEntry {
    char address[32];
    char label[32];
};

/// The security state, as the screens show it.
struct SecuritySummary {
    std::int32_t securityMode;  ///< DeviceSecurityMode
    std::int32_t micInstalled;
    std::int32_t lscInstalled;
    std::int32_t hasCtl;
    std::array<std::uint8_t, 20> ctlHash;
    std::int32_t ctlHashLength;  ///< never more than the hash holds
    std::int32_t entryCount;     ///< never more than kMaxTrustEntries
    std::array<TrustEntry, kMaxTrustEntries> entries;
    char drqsServer[32];  ///< "name:port"; empty when none is configured
};

/// Whether the manufacturing-installed certificate is there.
bool isMICInstalled();

/// Whether the locally significant certificate and its key are both there.
bool isLSCInstalled();

/// Fills the summary: 0; EINVAL for a null one; EAGAIN when the settings or the daemon cannot be read.
int getSecuritySummary(SecuritySummary* summary);

/// Starts the program that fetches the manufacturing certificate: 0, or -1. It reports through the GUI queue.
int startMICUpdate();

/// Starts the program that enrols for a locally significant certificate: 0, or -1. It reports likewise.
int startLSCUpdate(const char* authString);

/// Has the daemon cancel a running enrolment: 0, or -1 when it did not.
int cancelLSCUpdate();

/// Has the daemon delete the trust list, then resets the telephone: 0, or -1 (and no reset) when it did not.
int eraseCTL();

/// Whether the trust list names this TFTP server; false also when the daemon does not say.
bool isServerInCTL(const char* server);
