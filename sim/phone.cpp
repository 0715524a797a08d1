/*
 * Joins the parts of the telephone and decides what power and keys do to gui. The constructor
 * prepares files and web controls before the web server starts; boot() then runs gui. Later starts
 * go through powerOn(), which sets the boot reason first.
 */
#include "sim/phone.h"

#include "lib5183/device_control.h"
#include "platform/devices.h"
#include "platform/host/host.h"
#include "sim/factory_settings.h"
#include "sim/web_controls.h"

namespace {

void setBootReason(bool onCharger)
{
    host_writeRegister(&HostHardware::bootReason, onCharger ? kBootedOnCharger : 0);
}

}  // namespace

Phone::Phone(WebSettings webSettings, SimUrlChoices urls)
    : web(std::move(webSettings)), config(web.url(), std::move(urls)), accessories(events)
{
    SIM_writeSystemFiles();
    setBatteryLevel(BATTERY_LEVEL_MAX - 1);
    SIM_addWebControls(*this);
    web.start();
}

Phone::~Phone()
{
    init.powerOff();
    web.stop();  // its handlers use all the rest
}

void Phone::boot(std::vector<std::string> guiCommand, bool onCharger)
{
    setBootReason(onCharger);
    init.run(std::move(guiCommand));
}

void Phone::connect(Accessory accessory, bool connected)
{
    // Read before the change, so that only going from no power to some starts gui; a second source
    // does nothing.
    const bool hadPower = accessories.hasPower();
    accessories.connect(accessory, connected);
    if (!accessories.hasPower() && init.isOffOnCharger())
        init.powerOff();
    else if (accessories.hasPower() && !hadPower && init.guiPid() == 0)
        powerOn(true);
}

void Phone::press(const KeypadKey& key)
{
    if (init.guiPid() != 0)
        keypad.press(key);
    else if (key.name == "onhook")
        powerOn(false);
}

void Phone::powerOn(bool onCharger)
{
    // Keys left from before must not reach the new gui.
    keypad.discardEvents();
    setBootReason(onCharger);
    init.powerOn();
}
