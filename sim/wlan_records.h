// The simulated telephone's radio: believable counters, versions and a site survey for the status screens.
#pragma once

/// Writes what the WLAN adapter reports. The counters grow with every call, so call it about once a second.
void SIM_writeWlanRecords(int rssiDbm, bool associated);
