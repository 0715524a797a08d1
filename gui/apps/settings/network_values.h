// The network settings of the shown profile as the texts that the user edits, and their way back into the
// configuration.
#pragma once

#include "gui/apps/settings/value_input.h"

/// The rows of the network screens.
std::span<const SettingTag> SET_networkRows();

/// Gives each row its text; once, before any other call. The USB and WLAN rows need none, since their edits go
/// straight into the settings cache.
void SET_allocTagValueBuffers();

/// Reads the shown profile, unless its values are loaded already.
void SET_loadNetworkValues();

/// Forgets the values, so that the next load reads them again.
void SET_dropNetworkEdits();

/// The text of a row.
const std::string& SET_networkValue(Tag tag);

/// The same as a screen shows it: a yes/no row in words.
std::string SET_networkRowText(const SettingTag& row);

/// Whether a yes/no row says yes.
bool SET_isNetworkSwitchOn(Tag tag);

/// Whether a row's value is the one that DHCP supplies, with the switches as they now stand.
bool SET_comesFromDhcp(Tag tag);

/// Changes a row.
void SET_changeNetworkValue(Tag tag, std::string text);

/// Gives a row its saved value back.
void SET_refreshTagValue(Tag tag);

/// Whether a row has been changed and not saved.
bool SET_hasNetworkChanges();

/// Writes the values, or erases the profile's settings if that is what they ask. Returns why not, if they are refused.
std::optional<Phrase> SET_saveNetworkValues();
