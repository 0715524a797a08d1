// The list of the four network profiles, where they are enabled, and the menu of one profile.
#include "gui/app_hooks.h"
#include "gui/apps/settings/permissions.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/apps/settings/wlan_profiles.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/draw/text.h"

namespace {

constexpr int kTitleWidth = 132;
/// A line of the list holds the name beside its number and check box, and keeps clear of the screen's edge.
constexpr int kListNameWidth = 126;

/// One line of the list, as a longer name would wrap onto a second one.
std::string listName(const WlanProfile& profile, int index)
{
    // Shortens a copy, so the profile keeps its full name.
    std::string name = SET_profileName(profile, index);
    WIN_truncateText(name, kListNameWidth);
    return name;
}

void toggleEnabled(WlanProfile& profile)
{
    // Without an SSID a profile can't be switched on, but one that is already on can still be
    // switched off. Only the working copy changes here.
    if (!profile.enabled && profile.ssidLength == 0)
        APP_showPhrasePrompt(Phrase::CannotEnableEmptySsid);
    else
        profile.enabled = !profile.enabled;
}

void saveAll(bool keepEnableChanges)
{
    // Goes through all the profiles, since enable changes may have been made on several lines
    // before the save.
    for (int i = 0; i < CFG_PROFILE_COUNT; ++i)
        SET_saveWlanProfile(i, keepEnableChanges);
}

}  // namespace

void SET_appendProfileList(Href& card)
{
    // Counts lines from 1, so 0 can mean that none was found yet. With the second and fourth
    // profiles enabled it ends as 2; with none enabled the first line is highlighted.
    int firstEnabledLine = 0;
    for (int i = 0; i < CFG_PROFILE_COUNT; ++i) {
        const WlanProfile& profile = SET_workingProfile(i);
        card.add(SET_entity("i", i), SET_checkIcon(profile.enabled)).add(SET_entity("n", i), listName(profile, i));
        if (profile.enabled && firstEnabledLine == 0)
            firstEnabledLine = i + 1;
    }
    card.add("lock", SET_lockIcon(SET_areAllProfilesBlocked())).add("hilite", std::max(firstEnabledLine, 1));
}

void SET_postProfileListKeys(int profile)
{
    // Looks at the profile of the given line for the block, but at the whole list for unsaved
    // changes.
    const bool offerSave = SET_state().unlocked && !SET_isProfileBlocked(profile) && SET_hasUnsavedEnableChange();
    SET_post(offerSave ? "card=listsaveeditkeys" : "card=listeditbackkeys");
}

void SET_pickProfile(int profile, std::string_view reason)
{
    // Comes first, because SET_requireProfileUnlocked and SET_showProfileMenu both work on the
    // shown profile.
    SET_changeCache([profile](SettingsCache& cache) { cache.shownProfile = profile; });
    // Opening a profile's menu needs no permission, so it can be looked at while the settings are
    // locked.
    if (reason == "edit") {
        SET_showProfileMenu();
        return;
    }
    if (!SET_requireProfileUnlocked())
        return;
    // Any reason other than "edit" and "save" toggles the picked profile.
    if (reason == "save")
        saveAll(false);
    else
        toggleEnabled(SET_workingProfile(profile));
    SET_showAgain(SET_showList);
}

void SET_leaveProfileList(bool save)
{
    if (save && SET_requireUnlocked())
        saveAll(true);
    // A save refused by the lock stays on the list, so the unsaved check marks remain in view.
    // Otherwise this goes back to the main menu.
    if (save && !SET_state().unlocked)
        SET_showAgain(SET_showList);
    else
        SET_returnTo(SET_showMainMenu);
}

void SET_showProfileMenu()
{
    SET_openShownProfile();
    const int index = SET_cache().shownProfile;
    const WlanProfile& profile = SET_cache().wlanProfile;
    // A profile without a name is called by its number, counted from 1: index 2 gives the phrase
    // followed by 3.
    std::string name = profile.name[0] != '\0' ? SET_profileName(profile, index)
                                               : LOC_phrase(Phrase::NetworkProfile) + ' ' + std::to_string(index + 1);
    WIN_truncateText(name, kTitleWidth);
    Href card("card=NWKPROFILE_MENU");
    card.add("no", index + 1).add("name", name).add("lock", SET_lockIcon(SET_areAllProfilesBlocked()));
    SET_present(Screen::ProfileMenu, card);
}
