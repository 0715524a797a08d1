// The working copies of the four WLAN profiles, from which the screens show and save.
//
// Enabling a profile is a change that only the profile list's Save commits, so a profile remembers the enabled word it
// was last written with. The profile being edited is a further copy, in the settings cache.
#pragma once

#include "lib5183/config_records.h"

#include <string>
#include <string_view>

/// Reads the four profiles from the configuration, which drops unsaved changes.
void SET_loadWlanProfiles();

/// The working copy of profile 0 to 3.
WlanProfile& SET_workingProfile(int index);

/// Whether a profile was enabled or disabled since it was written.
bool SET_hasUnsavedEnableChange();

/// Writes a working copy; unless `keepEnableChange`, with the enabled word that it was last written with.
void SET_saveWlanProfile(int index, bool keepEnableChange);

/// Starts editing the shown profile afresh.
void SET_openShownProfile();

/// Makes the edited profile the shown profile's working copy, and writes it.
void SET_saveShownProfile();

/// A profile's name in UTF-8, or "Profile 2" when it has none.
std::string SET_profileName(const WlanProfile& profile, int index);

/// A profile's SSID, as long as its length word says.
std::string_view SET_ssidOf(const WlanProfile& profile);

/// The characters in a WEP key of that size and key style; 0 for an unknown size.
int SET_wepKeyLength(int bits, int keyStyle);

/// Whether the keys of the profile's security mode are typed as text rather than in hexadecimal.
bool SET_hasTextKeys(const WlanProfile& profile);

/// Changes that.
void SET_setTextKeys(WlanProfile& profile, bool text);
