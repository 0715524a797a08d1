// Who may change what: the administrator's access word, the settings lock, and blocked network profiles.
//
// Hiding a soft key protects nothing, since a request can come from anywhere. So every handler that has an effect asks
// one of the SET_require functions first; each of them tells the user why it refuses.
#pragma once

/// Whether the administrator has blocked changes to a profile, 0 to 3.
bool SET_isProfileBlocked(int profile);

/// Whether all four profiles are blocked.
bool SET_areAllProfilesBlocked();

/// Whether the settings are locked or the shown profile is blocked.
bool SET_isShownProfileLocked();

/// The padlock of a screen: closed while the settings are locked, or when `blocked`.
const char* SET_lockIcon(bool blocked = false);

/// Requires full access.
bool SET_requireAccess();

/// Requires unlocked settings and full access.
bool SET_requireUnlocked();

/// Requires unlocked settings, full access and a shown profile that is not blocked.
bool SET_requireProfileUnlocked();
