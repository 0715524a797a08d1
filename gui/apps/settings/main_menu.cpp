// The main menu, and the lock that guards the screens below it.
#include "gui/app_hooks.h"
#include "gui/apps/settings/network_values.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_app.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/wlan_profiles.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/windows/prompt_stack.h"

namespace {

constexpr std::uint32_t kLockPromptId = 0x20001;

/// Passing the main menu drops whatever was edited and not saved.
void startAfresh()
{
    SET_loadWlanProfiles();
    SET_dropNetworkEdits();
    SET_changeCache([](SettingsCache& cache) {
        const int selected = cache.status.selectedProfile;
        cache.shownProfile = selected >= 0 && selected < CFG_PROFILE_COUNT ? selected : 0;
        getUSBSettings(&cache.usb);
        getUISettings(&cache.ui);
    });
}

bool showsOneProfile()
{
    return SET_isShowing(Screen::Network) || SET_isShowing(Screen::Wlan) || SET_isShowing(Screen::ProfileMenu) ||
           SET_isWlanListShown();
}

bool hasLock()
{
    return showsOneProfile() || SET_isProfileListShown() || SET_isShowing(Screen::Security) ||
           SET_isShowing(Screen::CtlFile) || SET_isShowing(Screen::Usb);
}

void flipLock()
{
    bool& unlocked = SET_state().unlocked;
    unlocked = !unlocked;
    GUI_showTimedPrompt(kLockPromptId, kNoticeSeconds,
                        LOC_phrase(unlocked ? Phrase::SettingsUnlocked : Phrase::SettingsLocked));
    if (!SET_isWlanListShown())
        SET_showAgain(SET_showCurrentScreen);
}

}  // namespace

void SET_showMainMenu()
{
    const int access = APP_getSettingsAccess();
    if (access == SETTINGS_ACCESS_HIDDEN && !SET_isCallStatisticsRequested())
        return;
    startAfresh();
    if (SET_isCallStatisticsRequested()) {
        SET_showCallStatistics();
        return;
    }
    Href card("card=SETTINGS_MENU");
    if (access == SETTINGS_ACCESS_RESTRICTED)
        card.add("color", "DARKGRAY");
    SET_present(Screen::MainMenu, card);
}

void SET_toggleLock()
{
    if (showsOneProfile() && SET_isProfileBlocked(SET_cache().shownProfile))
        APP_showPhrasePrompt(Phrase::ProfileBlocked);
    else if (SET_isProfileListShown() && SET_areAllProfilesBlocked())
        APP_showPhrasePrompt(Phrase::ProfilesBlocked);
    else if (hasLock())
        flipLock();
}
