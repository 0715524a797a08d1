/*
 * Decides whether a change is allowed, from the unlocked flag, the access word and the blocked
 * flags in the settings cache. The stricter checks are built from the weaker ones with &&, so a
 * refusal stops at the first failed condition and the user sees a single prompt.
 */
#include "gui/apps/settings/permissions.h"

#include "gui/app_hooks.h"
#include "gui/apps/settings/presentation.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/markup/browser_hooks.h"

#include <algorithm>

namespace {

bool require(bool condition, Phrase refusal)
{
    if (!condition)
        APP_showPhrasePrompt(refusal);
    return condition;
}

}  // namespace

bool SET_isProfileBlocked(int profile)
{
    return SET_cache().ui.profileLocked[profile] != 0;
}

bool SET_areAllProfilesBlocked()
{
    // A profile is open to changes when its word is 0, so no zeros means that all are blocked.
    return std::ranges::count(SET_cache().ui.profileLocked, 0) == 0;
}

bool SET_isShownProfileLocked()
{
    return !SET_state().unlocked || SET_isProfileBlocked(SET_cache().shownProfile);
}

const char* SET_lockIcon(bool blocked)
{
    return SET_state().unlocked && !blocked ? "setting_unlocked.png" : "setting_locked.png";
}

bool SET_requireAccess()
{
    return require(APP_getSettingsAccess() == SETTINGS_ACCESS_FULL, Phrase::KeyNotActive);
}

bool SET_requireUnlocked()
{
    return require(SET_state().unlocked, Phrase::SettingsLocked) && SET_requireAccess();
}

bool SET_requireProfileUnlocked()
{
    return SET_requireUnlocked() && require(!SET_isProfileBlocked(SET_cache().shownProfile), Phrase::ProfileBlocked);
}
