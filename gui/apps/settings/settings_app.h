// The settings application, as the other applications see it.
#pragma once

struct KeyValueList;

/// The dispatcher of the application "settings": true when it took the request.
bool SET_dispatch(KeyValueList* request);

/// Makes the next opening of the settings show the call statistics in place of the main menu.
void SET_requestCallStatistics();

/// Whether the call statistics were asked for and the settings have not been left since.
bool SET_isCallStatisticsRequested();
