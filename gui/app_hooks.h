// Everything that the engine needs from the applications. The applications define these functions and declare them
// nowhere else, so that includes point one way only.
//
// Unless its line says "any thread", a hook is called by the thread that owns the screen. This header stands beneath
// the whole engine and includes none of it: the hooks that take the browser's types are in gui/markup/browser_hooks.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct GlobalModeSettings;

// Idle screen (apps/idle)

/// Registers the idle screen's dispatcher.
void BAS_registerApp();
/// Posts the status line.
void BAS_showStatusBar();
/// The name of the home application; empty when none is set.
std::string_view BAS_homeAppName();
/// Whether the idle screen is the visible application. Any thread.
bool BAS_isIdleViewShown();
/// The number that the prompt line shows while it waits to be dialled; empty when no dial is pending.
std::string_view BAS_pendingDialNumber();

// Glue (apps/glue)

/// Builds the device name from the hardware address.
void APP_buildDeviceName();
/// The device name. Any thread.
const char* APP_getDeviceName();
/// The name of the user's locale, which the call-control server may change at any time. Any thread.
std::string APP_getUserLocaleName();

/// The configured language as an HTTP language tag, "en" when there is none. Any thread.
std::string APP_getLanguageTag();

/// The name of the locale's character set. Any thread.
std::string APP_getLocaleCharset();
/// Whether no call is in progress. Any thread.
bool APP_isPhoneIdle();
/// Asks call signalling to send its screen again.
void APP_requestGuiRefresh();
/// Moves the audio to the speaker.
void APP_selectSpeakerPath();
/// Moves the audio away from the speaker.
void APP_selectHandsetPath();
/// A headset was plugged in.
void APP_routeAudioToHeadset();
/// The headset was pulled out.
void APP_onHeadsetRemoved();
/// The telephone was put in its dock.
void APP_routeAudioToDock();
/// The telephone left its dock.
void APP_onDockRemoved();
/// Whether the status section says that a call is active.
bool APP_getCallActiveFlag();
/// The access to the settings: 0 none, 1 full, 2 restricted.
int APP_getSettingsAccess();
/// Whether the prompt line uses its other audio icon.
bool APP_useAltAudioIcon();
/// Whether the audio is on the speaker or the dock.
bool APP_isSpeakerOrDockActive();
/// The open media streams: 1 receive, 2 transmit, 3 both, 0 none.
int STRM_streamState();
/// Loads the ring lists.
void RING_loadRingLists();

// Battery monitor (apps/glue)

/// One second has passed.
void BAT_onBatteryTimer();
/// Asks for a fresh reading, unless the monitor is taking a series of its own. Any thread.
void BAT_requestLevel();
/// Charges with 1 A (fast) or 500 mA. Any thread.
void BAT_setChargingMode(bool fast);
/// Replaces a raw reading by the filtered value. Returns 0, or -1 when the reading was rejected.
int BAT_processRawValue(int& value);
/// Moves the battery level to where a filtered value puts it.
void BAT_updateBatteryLevel(int value);
/// Appends the time to a log file. Any thread.
void BAT_appendTimestamp(const char* path);

// Settings (apps/settings)

/// Registers the settings application.
void SET_registerApp();
/// Loads the settings cache.
void SET_initSettingsCache();

/// The URL that authenticates pushers; empty when none is configured. Any thread.
std::string SET_getAuthenticationUrl();

/// The type-of-service byte for HTTP connections; any other number for none. Any thread.
int SET_getServicesTos();
/// A copy of the cached global mode settings. Any thread.
GlobalModeSettings SET_globalModeSnapshot();
/// Probes the headset and the dock; `atStart` is true when the GUI thread has just taken the screen.
void APP_syncAccessoryState(bool atStart);
/// The configured backlight level. Any thread.
int SET_getBrightness();
/// Sets the backlight level. Any thread.
void SET_setBrightness(int level);
/// Lights the backlight at the level that the settings hold at that moment, and changes no setting. Any thread.
void SET_applyBrightness();
/// Switches vibrate on or off and saves the setting.
void SET_saveVibrateMode(bool on);
/// Whether the phone settings menu is shown. Any thread.
bool SET_isPhoneSetScreen();
/// Whether the ring tone selection is playing its samples. Any thread.
bool SET_isRingTonePreview();
/// Whether the ring volume screen is shown for volume mode 13 or 15. Any thread.
bool SET_isRingVolumePreview();
/// Takes a status text about the manufacturing certificate: updates its line and state, and posts the refresh.
void SET_onMicReport(const char* text);
/// Takes a status text about the locally significant certificate: updates its line and state, and posts the refresh.
void SET_onLscReport(const char* text);
/// Takes the 312-byte record that the call statistics screen shows.
void SET_storeCallStatistics(std::span<const std::uint8_t> record);
/// Whether the settings application is in the foreground.
bool SET_isBusy();
/// Whether the settings application lies suspended under another.
bool SET_isSuspended();
/// The page of a statistics screen: 0 the first, 1 the last, 2 one between; -1 on any other screen.
int SET_getStatsPagePosition();
/// A card has set a variable.
void SET_onSetVariable(std::string_view name, std::string_view value);

// Volume pop-up (apps/volume)

/// Registers the volume pop-up.
void VOL_registerApp();
/// Steps the volume of the current audio path up or down.
void VOL_stepVolume(bool up);

// Call logs (apps/call_log)

/// Registers the call-log application.
void GUI_initCallLogApp();
/// Whether the call-log application lies suspended under another.
bool SKC_isSuspended();

// XML services (apps/xml_services)

/// Whether the XML services application is in the foreground.
bool QXX_isInForeground();
/// Handles the data word of an XML services answer message.
void QXX_handleResponse(std::uint32_t data);
/// Handles the data word of a download-done message.
void QXX_storeDownloadedImage(std::uint32_t data);
/// Runs, shows or defers a pushed object.
void QXX_acceptPushedObject(std::string_view object, bool fromFile);

/// Whether a pushed object was one that the telephone could show or run.
enum class PushOutcome : std::uint8_t { Taken, Malformed };
/// Takes the outcome of a push, and its response, which is empty unless an execute object ran.
using PushResponder = std::function<void(PushOutcome outcome, const std::string& response)>;

/// QXX_acceptPushedObject for a pusher who waits: `respond` is called once the object has been run or shown, or
/// found to be none that can be.
void QXX_answerPush(std::string_view object, const PushResponder& respond);
/// The response to a pushed object that was let go unrun: every item of an execute object refused, as while the
/// telephone is busy. Nothing for any other object, which was not shown. For any thread.
std::optional<std::string> QXX_refusePush(std::string_view object);
/// Forgets the object that waits to be shown, as the telephone is switched off: it may not be shown once the
/// telephone is on again. For the screen's owner.
void QXX_forgetPushedObject();

/// What the XML services application was opened for, which chooses its title icon.
enum class ServiceKind { Services, Help, Directories };
/// Sets the service kind.
void QXX_setServiceKind(ServiceKind kind);
