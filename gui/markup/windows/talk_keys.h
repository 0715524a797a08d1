// What the push-to-talk key does on a service page: it stands in for the page's soft key that starts and stops a
// transmit stream.
#pragma once

#include "gui/markup/windows/list_item.h"

/// Whether the page has given the key something to do. Any thread.
bool WIN_isTalkKeyActive();

/// Whether a talk-start or talk-stop href is set.
bool WIN_hasTalkHrefs();

/// Gives the key a soft key of its own: the highlight href starts talking and the pick href stops it.
void WIN_setTalkSoftKey(const ListItem& item);

/// Takes the talk hrefs from the current soft keys, once for each page.
void WIN_captureTalkKeys();

/// Forgets the talk hrefs, so that the next page's are captured.
void WIN_clearTalkKeys();

/// Post the href for the key going down and coming up, when it is set.
void WIN_postTalkStart();
void WIN_postTalkStop();
