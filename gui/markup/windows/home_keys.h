// The service pages that the select and push-to-talk keys open from the home screen.
#pragma once

/// Whether the idle screen is up with no list over its picture.
bool WIN_isHomeScreen();

/// Each requests its page, or says on the prompt line why it cannot.
void WIN_openHelp();
void WIN_openTalkService();
