// What the applications ask of, and tell, the call-signalling process. The calls that the engine makes too
// (APP_isPhoneIdle, APP_requestGuiRefresh, APP_getCallActiveFlag) are declared in gui/app_hooks.h.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The ids that say which application, line, call and transaction some user data belongs to.
using UserDataIds = std::array<std::uint32_t, 4>;

/// Sends the ids and the first 16 bytes of the data.
void APP_sendUserData(const UserDataIds& ids, std::string_view data);

/// Answers user data with the first 32 bytes of a text.
void APP_sendUserDataResponse(std::string_view data);

/// Empties one of the call lists. Returns 0.
int APP_clearCallList(int list);

/// Whether a call is being placed or is connected.
bool APP_isInCall();

/// The first line of a call-list row, cut to a width in pixels: the name, or else the number. Lists count from 1 here;
/// any other list gives an empty text.
std::string APP_formatCallName(int list, std::string_view name, std::string_view number, int width);

/// The second line of that row: the number when the first line shows a name, else empty.
std::string APP_formatCallNumber(int list, std::string_view name, std::string_view number, int width);

/// Functions of call signalling that this program does not carry out. Each logs its name and gives a fixed answer.
void SIG3_UnRegAndWatchDogStop();
void Sig3Unregister();
const void* SIG3_getGuiState();
int getHasWebAccessFromTFTP();
std::string SIG3GUI_getKrvVersion();
int getCallbackState();
int getKrvVersion();
void CheckSuspenedTxTask();
void SIG3GUI_ClearOnHookNumber();

/// Fixed answers, without a log line: 0 and false.
int APP_getNetInfoStub();
bool APP_returnFalse();
