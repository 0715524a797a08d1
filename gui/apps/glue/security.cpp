#include "gui/apps/glue/security.h"

#include "base/scope.h"
#include "base/text.h"
#include "gui/apps/glue/netd_client.h"
#include "lib5183/config.h"
#include "lib5183/init_client.h"
#include "platform/platform.h"
#include "secd_reqApi/sec_req_api.h"
#include "secd_reqApi/sec_req_clnt.h"

#include <sys/wait.h>
#include <syslog.h>

namespace {

constexpr char kLscLogPath[] = "/var/log/drqsclnt.log";

const char* labelOf(CtlItemType type)
{
    switch (type) {
    case CtlItemType::Krv: return "Velmara";
    case CtlItemType::KrvTftp: return "Velmara / TFTP Server";
    case CtlItemType::Tftp: return "TFTP Server";
    case CtlItemType::Drqs: return "DRQS Server";
    default: return "Unknown";
    }
}

void addEntry(SecuritySummary& summary, std::string_view address, std::string_view label)
{
    TrustEntry& entry = summary.entries[summary.entryCount++];
    copyText(entry.address, address);
    copyText(entry.label, label);
}

void addTrustList(SecuritySummary& summary, const CtlInfo& ctl, int room)
{
    std::ranges::copy(ctl.hash.bytes, summary.ctlHash.begin());
    summary.ctlHashLength = ctl.hash.length;
    CtlItemInfo item;
    for (int index = 0; index < ctl.entries && summary.entryCount < room; ++index) {
        if (secReq_getCTLItem(index, &item) != SecStatus::Ok)
            return;
        if (item.hasItem && item.type != CtlItemType::Vokt)
            addEntry(summary, item.address, labelOf(item.type));
    }
}

void addFallbackRouter(SecuritySummary& summary)
{
    TMLXSettings signalling = {};
    getTMLXSettings(&signalling);
    addEntry(summary, NETD_ipToText(signalling.fallbackAddress), "WMBT Router");
}

void addOwnState(SecuritySummary& summary, const SecuritySettings& settings)
{
    summary.securityMode = settings.deviceMode;
    if (const std::string node(fieldView(settings.drqsNodeName)); !node.empty())
        copyText(summary.drqsServer, node + ":" + std::to_string(settings.drqsPort));
    summary.micInstalled = isMICInstalled();
    summary.lscInstalled = isLSCInstalled();
}

int failSummary(const char* reason)
{
    plat_log(LOG_ERR, "%s", reason);
    return EAGAIN;
}

void* reap(void* child)
{
    const std::unique_ptr<pid_t> id(static_cast<pid_t*>(child));
    retryOnSignal([&] { return waitpid(*id, nullptr, 0); });
    return nullptr;
}

/// A helper runs for as long as it likes, so a thread waits for it.
int startHelper(std::initializer_list<const char*> arguments, int output = -1)
{
    auto child = std::make_unique<pid_t>(plat_spawn(*arguments.begin(), arguments.begin(), output));
    if (*child < 0)
        return -1;
    if (pthread_t reaper; pthread_create(&reaper, nullptr, reap, child.get()) == 0) {
        static_cast<void>(child.release());
        pthread_detach(reaper);
    }
    return 0;
}

/// An empty log for the enrolment helper, made anew in place of whatever lay at its name.
UniqueFd newLscLog()
{
    if (plat_replaceFile(kLscLogPath, "", 0) != 0)
        return {};
    return UniqueFd(plat_openOwn(kLscLogPath, O_WRONLY | O_APPEND));
}

}  // namespace

bool isMICInstalled()
{
    return plat_exists(kMicMarkerPath);
}

bool isLSCInstalled()
{
    return plat_exists(kLscCertificatePath) && plat_exists(kLscKeyPath);
}

int getSecuritySummary(SecuritySummary* summary)
{
    if (!summary)
        return EINVAL;
    *summary = {};
    SecuritySettings settings;
    if (!getSecuritySettings(&settings))
        return failSummary("Error while getting security configuration");
    addOwnState(*summary, settings);

    if (secReq_initClient() != SecStatus::Ok)
        return failSummary("Security API initialization failed\n");
    CtlInfo ctl = {};
    if (secReq_getCTLInfo(&ctl) != SecStatus::Ok)
        return failSummary("secReq_getCTLInfo failed\n");
    summary->hasCtl = ctl.hasCtl;
    if (ctl.hasCtl)
        addTrustList(*summary, ctl, kMaxTrustEntries - (settings.fallbackSecure ? 1 : 0));
    if (settings.fallbackSecure)
        addFallbackRouter(*summary);
    secReq_closeClient();
    return 0;
}

int startMICUpdate()
{
    return startHelper({kMicUpdateProgram, "-f", "/etc/getcert.conf", "-d", "-l", "/var/log/getcert.log", nullptr});
}

int startLSCUpdate(const char* authString)
{
    const UniqueFd log = newLscLog();
    const int result = startHelper({kLscUpdateProgram, authString, nullptr}, log.get());
    if (result == 0)
        plat_log(LOG_INFO, "Forked a process to start drqsclnt process\n");
    return result;
}

int cancelLSCUpdate()
{
    plat_log(LOG_INFO, "User Canceled LSC update\n");
    return secReq_cancelDrqs() == SecStatus::Ok ? 0 : -1;
}

int eraseCTL()
{
    if (secReq_CTLdelete() != SecStatus::Ok)
        return -1;
    plat_log(LOG_CRIT, "CTL File erased\n");
    SendResetEventToInit();
    plat_log(LOG_CRIT, "Resetting the device\n");
    return 0;
}

bool isServerInCTL(const char* server)
{
    secReq_initClient();
    const SecStatus result = secReq_LookupSrvr(server, SecServerType::Tftp);
    const bool listed = result == SecStatus::Secure || result == SecStatus::NonSecure;
    plat_log(LOG_INFO, "isServerInCTL(%s)=> API_RETURN=%d, return=%d", server ? server : "", static_cast<int>(result),
             listed);
    return listed;
}
