// The thread that takes pushed objects and screenshot requests from the telephone's web server, checks who sent them
// and answers each.
#pragma once

/// Body of the pushed-XML thread: serves requests, one at a time, until the thread is asked to end.
void GUI_pushThread();
