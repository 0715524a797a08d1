// The screens of the settings application, grouped by the file that holds them.
//
// SET_show functions put up a screen. SET_leave functions save or drop a screen's edits and return to its parent.
// The others handle the event that their comment names.
#pragma once

#include "gui/apps/settings/option_lists.h"
#include "gui/apps/settings/presentation.h"

// main_menu.cpp

void SET_showMainMenu();
/// LDK_UNLOCK: locks or unlocks the settings, on the screens that have a padlock.
void SET_toggleLock();

// screen_map.cpp

/// BACK: leaves the current screen, saving when the "reason" says so.
void SET_goBack(Request request);
/// Puts up the current screen again; an input with what was typed into it.
void SET_showCurrentScreen();

// phone_screens.cpp

void SET_showPhoneMenu();
void SET_showSound();
void SET_showDisplay();
void SET_showKeypad();
void SET_showAutoLock();
void SET_leaveAutoLock(bool save);
/// AUTOLOCK_SELECT: chooses the time in "src".
void SET_selectAutoLock(Request request);
/// VAREDIT and VARSUBMIT: the display timeout as a typed number.
void SET_editDisplayTimeout(Request request);
void SET_submitDisplayTimeout(Request request);
/// NVSAVE: saves the phone settings.
void SET_savePhoneSettings();
/// The ring outputs that the network locale allows.
OptionList SET_ringOutputOptions();
/// The ring output of the cached record: its low byte, the only one that these screens show and change.
int SET_ringOutput();
void SET_setRingOutput(int output);
/// The alert pattern in force, with the vibrate and silent flags taken into account.
int SET_alertPattern();
/// The display timeout in seconds, with the default filled in.
int SET_displayTimeout();

// level_screens.cpp

void SET_showVolumes();
void SET_showVolume();
void SET_leaveVolume(bool save);
/// RINGVOL: opens the volume that "src" names.
void SET_openVolume(Request request);
/// VOL_UP and VOL_DOWN.
void SET_stepVolume(int direction);
void SET_showBrightness();
void SET_leaveBrightness(bool save);
/// BRI_UP and BRI_DOWN.
void SET_stepBrightness(int direction);
/// Undoes a brightness that is being tried out.
void SET_endBrightnessPreview();

// ring_screens.cpp

void SET_showRings();
void SET_showLineRings();
void SET_showRingChoice();
void SET_leaveRingChoice(bool save);
void SET_showRingApply();
void SET_leaveRingApply(bool save);
/// SEL_RINGTONE: opens the list of rings, for "line" if there is one.
void SET_openRingChoice(Request request);
/// RING_SELECT: plays, chooses or goes on to apply the "ring".
void SET_selectRing(Request request);
/// SET_RINGLINE: checks or unchecks a "line".
void SET_toggleRingLine(Request request);
/// DEFAULT_RING: gives the line its default ring back.
void SET_restoreDefaultRing();
/// Stops the ring that is playing and plays a ring file.
void SET_playRing(std::string_view fileName);

// list_screen.cpp

void SET_showList();
void SET_leaveList(bool save);
/// LISTSELECT: opens the list that "src" names.
void SET_openList(Request request);
/// SETCURSEL: the highlight has moved to "sel".
void SET_onListHighlight(Request request);
/// LIST_SELECT: picks the line "sel".
void SET_pickListLine(Request request);
void SET_showProfileList();
void SET_showWepKeySizes();
/// Whether the list of the four profiles is the current screen.
bool SET_isProfileListShown();
/// Whether a list of the WLAN configuration is the current screen.
bool SET_isWlanListShown();
/// Gives the edited WLAN profile the options whose indexes a request carries under the lists' names.
void SET_applyWlanListChoices(Request request);

// profile_screens.cpp

/// Adds the four profiles to the list card.
void SET_appendProfileList(Href& card);
/// Posts the soft keys for a line of that list.
void SET_postProfileListKeys(int profile);
/// Opens, enables, disables or saves, as the reason says.
void SET_pickProfile(int profile, std::string_view reason);
void SET_leaveProfileList(bool save);
void SET_showProfileMenu();

// network_screens.cpp

void SET_showNetwork();
void SET_leaveNetwork(bool save);
/// NCEDIT and NCVALIDATE: toggle or type the value of the row "var".
void SET_editNetworkRow(Request request);
void SET_validateNetworkRow(Request request);
/// CFGSAVE of the network configuration.
void SET_saveNetwork();

// usb_screens.cpp

void SET_showUsb();
void SET_leaveUsb(bool save);
/// Returns from an input or a list that was cancelled.
void SET_dropUsbEdits();
/// USBEDIT and USBVALIDATE: toggle or type the value of the row "var".
void SET_editUsbRow(Request request);
void SET_validateUsbRow(Request request);
/// Writes the cached USB settings, if the user may.
void SET_saveUsb();

// wlan_screens.cpp

void SET_showWlan();
/// WLANEDIT and WLANVALIDATE: type and save the value of the row "var".
void SET_editWlanRow(Request request);
void SET_validateWlanRow(Request request);
/// CFGSAVE of the WLAN configuration.
void SET_saveWlan(Request request);

// status_screens.cpp

void SET_showStatusMenu();
void SET_showStatusMessages();
/// CLEARSTATUS.
void SET_clearStatusMessages();
void SET_showFirmwareVersions();
void SET_showModelInfo();

// statistics_screens.cpp

void SET_showNetworkStatistics();
void SET_showCallStatistics();
void SET_leaveStatusPage(bool save);
/// CLEAR_NETSTAT: counts from zero again.
void SET_clearNetworkStatistics();
/// PAGE_UP and PAGE_DOWN.
void SET_turnStatisticsPage(int direction);

// site_survey.cpp

void SET_showSurvey();
void SET_showSurveyDetail();
/// SURVEYDETAIL: opens the access point "sel".
void SET_openSurveyDetail(Request request);

// device_info_screens.cpp

void SET_showDeviceMenu();
void SET_showServerInfo();
void SET_showNetworkInfo();
void SET_showWlanInfo();
void SET_showHttpInfo();
void SET_showLocaleInfo();
void SET_showSecurityInfo();
void SET_showQosInfo();

// security_screens.cpp

void SET_showSecurity();
void SET_showTrustList();
void SET_showCtlFile();
void SET_showLscInput();
/// CTLERASE.
void SET_eraseCtl();
/// MIC_UPDATE.
void SET_updateMic();
/// LSC_SUBMIT: starts the enrolment with "authstr".
void SET_submitLsc(Request request);
/// LSC_CANCEL.
void SET_cancelLsc();
/// Adds the device security mode and the web access to a card.
void SET_appendSecurityModes(Href& card);

// maintenance.cpp

/// LDK_FACTRESET: asks whether to reset.
void SET_offerFactoryReset();
/// The question is no longer on the screen.
void SET_withdrawFactoryReset();
/// FACTRESET: resets, if that is the answer to the question.
void SET_confirmFactoryReset();
/// LDK_REBOOT: asks whether to reboot.
void SET_offerReboot();
/// LDK_DBGLOGS.
void SET_openDebugLogs();
