// A whole simulated telephone but for gui itself: its hardware and a stand-in for each of its other processes.
//
// It lives in the root that the process has open (sim/root.h). Everything is ready before boot() starts gui, so that
// settings, files and accessories can be arranged first.
#pragma once

#include "sim/accessories.h"
#include "sim/audio_process.h"
#include "sim/call_signalling.h"
#include "sim/config_manager.h"
#include "sim/event_manager.h"
#include "sim/init_process.h"
#include "sim/keypad.h"
#include "sim/network_daemon.h"
#include "sim/security_daemon.h"
#include "sim/web_server.h"
#include "sim/wlan_manager.h"

struct Phone {
    explicit Phone(WebSettings webSettings = {}, SimUrlChoices urls = {});
    ~Phone();

    /// Starts gui. `onCharger` is the boot reason: the telephone woke because a charger was plugged in.
    void boot(std::vector<std::string> guiCommand, bool onCharger = false);

    /// Plugs something in or out. A telephone that is off follows its power: it shows the charging display or ends.
    void connect(Accessory accessory, bool connected);

    /// Presses a key. The on-hook key switches a telephone on that is off.
    void press(const KeypadKey& key);

    WebServer web;
    EventManager events;
    ConfigManager config;
    Accessories accessories;
    Keypad keypad;
    AudioProcess audio;
    WlanManager wlan;
    NetworkDaemon network;
    SecurityDaemon security;
    CallSignalling calls;
    InitProcess init;

private:
    void powerOn(bool onCharger);
};
