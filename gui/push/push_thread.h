// The thread that takes pushed objects and screenshot requests from the telephone's web server, checks who sent them
// and answers each.
#pragma once

/// Body of the pushed-XML thread: serves requests, one at a time, until the thread is asked to end.
void GUI_pushThread();

/// Puts a pipe of the program's own at the request pipe's name that nobody reads or can read, for the time that no
/// thread serves pushes: a relay then finds the pipe unread and gives up at once, and no other process can put a pipe
/// of its own at the name to read what is pushed.
void GUI_keepPushPipeUnread();
