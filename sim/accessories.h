// What is plugged into the telephone: sets the hardware's registers and has the event manager report each change.
#pragma once

#include "sim/event_manager.h"

enum class Accessory { Charger, Dock, Usb, Headset };

class Accessories {
public:
    explicit Accessories(EventManager& events);

    void connect(Accessory accessory, bool connected);
    bool isConnected(Accessory accessory) const;

    /// Whether the charger, the dock or USB feeds the telephone.
    bool hasPower() const;

    /// What the charging circuit says while it has power: a ChargingStatus.
    void setChargingStatus(int status);

private:
    void publish();

    EventManager& events_;
    std::mutex mutex_;
    std::atomic<unsigned> connected_ = 0;
    int chargingStatus_;
};
