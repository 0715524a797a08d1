/*
 * Keeps the set of connected accessories as bits and turns every change into register values and
 * event manager reports. Both setters change their state under the mutex and then call publish(),
 * which sends the complete picture, not just the difference. The queries read the atomic bit set
 * without a lock.
 */
#include "sim/accessories.h"

#include "lib5183/device_control.h"
#include "lib5183/event_manager.h"
#include "platform/devices.h"
#include "platform/host/host.h"

namespace {

// Charger, Dock, Usb and Headset become 1, 2, 4 and 8.
unsigned bitOf(Accessory accessory)
{
    return 1U << static_cast<unsigned>(accessory);
}

// Any status other than charging or full is reported as a first failure.
int chargingEventOf(int status)
{
    if (status == CHARGING_STATUS_CHARGING)
        return EVMGR_CHARGING_STARTED;
    return status == CHARGING_STATUS_FULL ? EVMGR_CHARGING_COMPLETE : EVMGR_CHARGING_FIRST_FAILURE;
}

}  // namespace

// Publishes the unplugged state at once, so that registers and events start out consistent.
Accessories::Accessories(EventManager& events) : events_(events), chargingStatus_(CHARGING_STATUS_CHARGING)
{
    publish();
}

void Accessories::connect(Accessory accessory, bool connected)
{
    const std::lock_guard lock(mutex_);
    // The bit set is atomic for its readers, but this read and write are two steps, so the mutex
    // is what keeps two writers from losing a change.
    connected_ = connected ? connected_ | bitOf(accessory) : connected_ & ~bitOf(accessory);
    publish();
}

bool Accessories::isConnected(Accessory accessory) const
{
    return connected_ & bitOf(accessory);
}

// With only the headset connected, 8 & ~8 leaves 0, so there is no power.
bool Accessories::hasPower() const
{
    return connected_ & ~bitOf(Accessory::Headset);
}

void Accessories::setChargingStatus(int status)
{
    const std::lock_guard lock(mutex_);
    // Kept even without power; it shows as soon as a source is connected.
    chargingStatus_ = status;
    publish();
}

// Except in the constructor, the caller holds mutex_. Registers are written before the events go
// out, so whoever reacts to an event reads the new values.
void Accessories::publish()
{
    const bool charger = isConnected(Accessory::Charger), dock = isConnected(Accessory::Dock);
    const bool usb = isConnected(Accessory::Usb), headset = isConnected(Accessory::Headset);
    const int status = hasPower() ? chargingStatus_ : 0;
    host_writeRegister(&HostHardware::connections,
                       (hasPower() ? kExternalPower : 0) | (dock ? kDockConnected : 0) | (usb ? kUsbConnected : 0));
    host_writeRegister(&HostHardware::charging, status);
    setGPIOStat(GPIO_HEADSET, headset);

    events_.reportState(EVMGR_CLASS_AC_ADAPTER, charger ? EVMGR_AC_CONNECTED : EVMGR_AC_DISCONNECTED);
    events_.reportState(EVMGR_CLASS_DOCK, dock ? EVMGR_DOCK_ATTACHED : EVMGR_DOCK_DETACHED);
    events_.reportState(EVMGR_CLASS_USB, usb ? EVMGR_USB_CONNECTED : EVMGR_USB_DISCONNECTED);
    events_.reportState(EVMGR_CLASS_HEADSET, headset ? EVMGR_HEADSET_PLUGGED : EVMGR_HEADSET_REMOVED);
    events_.reportState(EVMGR_CLASS_CHARGING, chargingEventOf(status));
}
