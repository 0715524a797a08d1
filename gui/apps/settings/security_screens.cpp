// The security screens: certificates and the trust list. The certificate operations run as helper programs, which
// report their progress through the GUI queue.
#include "base/format.h"
#include "base/text.h"
#include "gui/apps/glue/identity.h"
#include "gui/apps/glue/security.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/value_input.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/windows/prompt_stack.h"
#include "lib5183/config.h"

namespace {

constexpr std::uint32_t kErasePromptId = 0x20003;
constexpr int kErasePromptSeconds = 2;
constexpr std::size_t kMinAuthStringLength = 4;
constexpr int kHashBytesPerLine = 7;

enum class LscState { Idle, Running, Cancelled, Failed, Succeeded };

/// The status texts are the prompts of the two certificates' lines; empty while there is nothing to report.
struct Certificates {
    std::string micStatus;
    std::string lscStatus;
    bool micRunning = false;
    LscState lsc = LscState::Idle;
} certificates;

SecuritySummary readSummary()
{
    SecuritySummary summary;
    return getSecuritySummary(&summary) == 0 ? summary : SecuritySummary{};
}

Phrase modePhrase(int mode)
{
    switch (mode) {
    case DEVICE_SECURITY_NON_SECURE: return Phrase::NonSecure;
    case DEVICE_SECURITY_AUTHENTICATED: return Phrase::Authenticated;
    case DEVICE_SECURITY_ENCRYPTED: return Phrase::Encrypted;
    default: return Phrase::Unknown;
    }
}

Phrase webAccessPhrase(int access)
{
    switch (access) {
    case WEB_ACCESS_FULL: return Phrase::Full;
    case WEB_ACCESS_DISABLED: return Phrase::Disabled;
    case WEB_ACCESS_READ_ONLY: return Phrase::ReadOnly;
    default: return Phrase::Unknown;
    }
}

void appendModes(Href& card, const SecuritySummary& summary)
{
    card.add("sec", LOC_phrase(modePhrase(summary.securityMode)));
    card.add("web", LOC_phrase(webAccessPhrase(APP_getWebAccess())));
}

std::string SET_formatCtlHash(const SecuritySummary& summary)
{
    if (!summary.hasCtl)
        return LOC_phrase(Phrase::NotFound);
    std::string text;
    for (int i = 0; i < summary.ctlHashLength; ++i)
        text += formatText("%02x %s", summary.ctlHash[i], (i + 1) % kHashBytesPerLine == 0 ? "\v" : "");
    return text;
}

void appendTrustEntries(Href& card, const SecuritySummary& summary)
{
    for (int i = 0; i < summary.entryCount; ++i) {
        card.add(SET_entity("ic", i), "icon_certificate.png");
        card.add(SET_entity("list", i), summary.entries[i].label).append("\v").append(summary.entries[i].address);
    }
}

/// Whether enrolment takes an authentication string; nothing when the settings cannot be read.
std::optional<bool> enrolsByString()
{
    SecuritySettings settings;
    return getSecuritySettings(&settings) ? std::optional(settings.drqsAuthMode == CFG_DRQS_AUTH_BY_STRING)
                                          : std::nullopt;
}

bool canStartMic()
{
    return !certificates.micRunning && !isMICInstalled();
}

bool canStartLsc()
{
    if (certificates.lsc == LscState::Succeeded)
        return enrolsByString().value_or(false);
    return certificates.lsc == LscState::Idle || certificates.lsc == LscState::Failed;
}

const char* lscKeys()
{
    if (!SET_state().unlocked)
        return "secexitkeys";
    if (certificates.lsc == LscState::Running)
        return "lsccancelkeys";
    return canStartLsc() ? "lscupdkeys" : "lscexitkeys";
}

std::string installedText(bool installed)
{
    return LOC_phrase(installed ? Phrase::Installed : Phrase::NotInstalled);
}

void appendCertificates(Href& card, const SecuritySummary& summary)
{
    const std::string prompt = LOC_phrase(Phrase::SelectSecuritySetting);
    card.add("mic", installedText(summary.micInstalled)).add("lsc", installedText(summary.lscInstalled));
    card.add("mickeys", SET_state().unlocked && canStartMic() ? "micupdkeys" : "secexitkeys").add("lsckeys", lscKeys());
    card.add("micpro", certificates.micStatus.empty() ? prompt : certificates.micStatus);
    card.add("lscpro", certificates.lscStatus.empty() ? prompt : certificates.lscStatus);
    card.add("defpro", prompt);
}

bool requireOperation(bool available)
{
    if (!SET_requireUnlocked())
        return false;
    if (!available)
        APP_showPhrasePrompt(Phrase::KeyNotActive);
    return available;
}

bool requireEnrolment()
{
    return requireOperation(canStartLsc() && enrolsByString().value_or(true));
}

bool mentions(std::string_view report, std::string_view word)
{
    return report.find(word) != std::string_view::npos;
}

bool reportsFailure(std::string_view report)
{
    return mentions(report, "failed") || mentions(report, "Failed");
}

std::string translated(const char* report)
{
    char text[GUI_PHRASE_SIZE];
    return GUI_lookupPhrase(report, text);
}

}  // namespace

void SET_appendSecurityModes(Href& card)
{
    appendModes(card, readSummary());
}

void SET_showSecurity()
{
    if (!SET_requireAccess())
        return;
    const SecuritySummary summary = readSummary();
    Href card("card=SECCONFIG_MENU");
    card.add("lock", SET_lockIcon()).add("drqs", summary.drqsServer);
    card.add("ctlicon", summary.hasCtl ? SET_lockIcon(true) : "").add("ctl", SET_formatCtlHash(summary));
    appendModes(card, summary);
    appendCertificates(card, summary);
    SET_present(Screen::Security, card);
}

void SET_showTrustList()
{
    Href card("card=TRUSTLIST_MENU");
    appendTrustEntries(card, readSummary());
    SET_present(Screen::TrustList, card);
}

void SET_showCtlFile()
{
    const SecuritySummary summary = readSummary();
    Href card("card=CTLFILE_MENU");
    card.add("lock", SET_lockIcon()).add("ctlicon", summary.hasCtl ? SET_lockIcon() : "");
    appendTrustEntries(card.add("ctl", SET_formatCtlHash(summary)), summary);
    SET_present(Screen::CtlFile, card, SET_state().unlocked && summary.hasCtl ? "CTLEraseKeys" : "CTLKeys");
}

void SET_eraseCtl()
{
    if (!SET_requireUnlocked())
        return;
    const bool erased = eraseCTL() == 0;
    if (erased)
        SET_leave();
    GUI_showTimedPrompt(kErasePromptId, kErasePromptSeconds,
                        LOC_phrase(erased ? Phrase::CtlFileErased : Phrase::CtlEraseFailed));
}

void SET_updateMic()
{
    if (!requireOperation(canStartMic()))
        return;
    certificates.micRunning = startMICUpdate() == 0;
    certificates.micStatus = certificates.micRunning ? "" : LOC_phrase(Phrase::MicUpdateFailed);
    SET_showAgain(SET_showSecurity);
}

void SET_showLscInput()
{
    if (requireEnrolment())
        SET_presentInput(Screen::LscInput, Href("card=LSCUPDATE"), "authstr", "");
}

void SET_submitLsc(Request request)
{
    if (!requireEnrolment())
        return;
    const std::string authString = GUI_unescapeValue(KVL_text(request, "authstr"));
    if (authString.size() < kMinAuthStringLength) {
        APP_showPhrasePrompt(Phrase::MinimumLengthRequired);
        return;
    }
    const bool started = startLSCUpdate(authString.c_str()) == 0;
    if (started)
        certificates.lsc = LscState::Running;
    certificates.lscStatus = LOC_phrase(started ? Phrase::LscOperationInProgress : Phrase::LscUpdateFailed);
    SET_returnTo(SET_showSecurity);
}

void SET_cancelLsc()
{
    if (!requireOperation(certificates.lsc == LscState::Running))
        return;
    const bool cancelled = cancelLSCUpdate() == 0;
    if (cancelled)
        certificates.lsc = LscState::Cancelled;
    certificates.lscStatus = cancelled ? "" : LOC_phrase(Phrase::LscCancelFailed);
    SET_showAgain(SET_showSecurity);
}

void SET_onMicReport(const char* text)
{
    const std::string_view report = text;
    certificates.micStatus = translated(text);
    if (report == "Success" || reportsFailure(report))
        certificates.micRunning = false;
    SET_post("event=SECCONFIG");
}

void SET_onLscReport(const char* text)
{
    const std::string_view report = text;
    certificates.lscStatus = translated(text);
    if (report == "Success")
        certificates.lsc = LscState::Succeeded;
    else if (reportsFailure(report) || mentions(report, "cancelled"))
        certificates.lsc = LscState::Failed;
    SET_post(Href("event=SECCONFIG").add("repeat", 1));
}
