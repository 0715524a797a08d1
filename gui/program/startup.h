// The start of the program: the order in which things come up, and who starts which thread.
#pragma once

/// Starts everything and then serves signals for ever. The body of the Entry thread.
[[noreturn]] void GUI_run();
/// Starts the keypad thread and takes the frame buffer; ends the process with status 1 or 4 when it cannot.
void AppTask();
/// The Main thread: starts the pushed-XML, GUI and HTTP threads, then connects HTTP requests.
void GUI_mainThread();
