// Remembers the highlighted line of each menu that the user went down from, so that going back restores it.
// The settings and the call logs share the one stack.
#pragma once

/// Remembers the main list's highlighted line. Nothing is remembered without a highlight or on a full stack.
void SET_pushMenuPos();

/// Moves the highlight of the card just posted to the newest remembered line, and forgets that line.
void SET_popMenuPos();

/// Forgets the newest remembered line.
void SET_dropMenuPos();

/// Forgets every line.
void SET_posStackReset();
