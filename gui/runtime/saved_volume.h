// The volume of an audio path as it was before a streamed page changed it, so that the stream's end can set it again.
#pragma once

/// Remembers an audio path and its volume, before a stream changes it.
void GUI_saveVolume(int path);
/// Sets the remembered volume again, if there is one, and forgets it.
void GUI_restoreVolume();
