#include "gui/apps/glue/call_signalling.h"

#include "base/text.h"
#include "gui/markup/draw/text.h"
#include "lib5183/call_block.h"
#include "lib5183/call_events.h"
#include "lib5183/config.h"
#include "lib5183/utilities.h"

namespace {

/// The data of the event SK_SENDUSERDATA.
struct UserData {
    UserDataIds ids;
    char text[16];  ///< not terminated when full
};
static_assert(sizeof(UserData) == SK_EVENT_DATA_SIZE && offsetof(UserData, text) == 16);

std::string rowText(int list, std::string_view text, int width)
{
    std::string row(list >= 1 && list <= CALL_LIST_COUNT ? text : "");
    WIN_truncateText(row, width);
    return row;
}

void logNotCarriedOut(const char* function)
{
    nprintf("%s:TBD\n", function);
}

}  // namespace

void APP_sendUserData(const UserDataIds& ids, std::string_view data)
{
    UserData block = {ids, {}};
    data.copy(block.text, sizeof block.text);
    SK_handleEvent("SK_SENDUSERDATA", reinterpret_cast<const char*>(&block));
}

void APP_sendUserDataResponse(std::string_view data)
{
    char block[SK_EVENT_DATA_SIZE] = {};
    data.copy(block, sizeof block);
    SK_handleEvent("SK_USERDATA_RESP", block);
}

void APP_requestGuiRefresh()
{
    SK_handleEvent("SK_GUIREFRESH", nullptr);
}

int APP_clearCallList(int list)
{
    SIG3GUI_clearCidList(list);
    return 0;
}

bool APP_isPhoneIdle()
{
    return getCurrentCallState() == CALL_STATE_IDLE;
}

bool APP_isInCall()
{
    const int state = getCurrentCallState();
    return state == CALL_STATE_RING_OUT || state == CALL_STATE_CONNECTED || state == CALL_STATE_PROCEEDING;
}

bool APP_getCallActiveFlag()
{
    StatusInfo status = {};
    if (getStatusInfo(&status))
        return (status.callFlags & STATUS_CALL_ACTIVE) != 0;
    nprintf("getcallstate error\n");
    return false;
}

std::string APP_formatCallName(int list, std::string_view name, std::string_view number, int width)
{
    return rowText(list, name.empty() ? number : name, width);
}

std::string APP_formatCallNumber(int list, std::string_view name, std::string_view number, int width)
{
    return rowText(list, name.empty() ? "" : number, width);
}

void SIG3_UnRegAndWatchDogStop()
{
    logNotCarriedOut(__func__);
}

void Sig3Unregister()
{
    logNotCarriedOut(__func__);
}

const void* SIG3_getGuiState()
{
    logNotCarriedOut(__func__);
    return nullptr;
}

int getHasWebAccessFromTFTP()
{
    logNotCarriedOut(__func__);
    return 1;
}

std::string SIG3GUI_getKrvVersion()
{
    logNotCarriedOut(__func__);
    return "TBD";
}

int getCallbackState()
{
    logNotCarriedOut(__func__);
    return 0;
}

int getKrvVersion()
{
    logNotCarriedOut(__func__);
    return 0;
}

void CheckSuspenedTxTask()
{
    logNotCarriedOut(__func__);
}

void SIG3GUI_ClearOnHookNumber()
{
    logNotCarriedOut(__func__);
}

int APP_getNetInfoStub()
{
    return 0;
}

bool APP_returnFalse()
{
    return false;
}
