// What hidden key sequences lead to: the factory reset, the reboot question and the debug logs.
#include "gui/apps/glue/call_signalling.h"
#include "gui/apps/settings/device_state.h"
#include "gui/apps/settings/menu_position.h"
#include "gui/apps/settings/screens.h"

namespace {

bool resetOffered = false;

}  // namespace

void SET_offerFactoryReset()
{
    // The question lies over the phone settings menu, which keeps its highlight.
    resetOffered = SET_isShowing(Screen::PhoneMenu);
    if (resetOffered)
        SET_post("card=factreset");
}

void SET_withdrawFactoryReset()
{
    resetOffered = false;
}

void SET_confirmFactoryReset()
{
    if (!std::exchange(resetOffered, false) || !SET_isShowing(Screen::PhoneMenu))
        return;
    SET_factoryReset();
    SIG3_UnRegAndWatchDogStop();
}

void SET_offerReboot()
{
    SET_pushMenuPos();
    SET_post("card=reboot");
}

void SET_openDebugLogs()
{
    if (SET_isShowing(Screen::Network))
        SET_post(Href("event=NCEDIT").add("var", "dbglogs").add("reason", "edit"));
}
