// Keeps a process's syslog mask at the level that the syslog settings give its module.
#pragma once

#include "lib5183/api.h"
#include "lib5183/fifo.h"

LIB5183_BEGIN_DECLS

/// Applies the level of module 0 to 16 and follows its changes. Returns the result of subscribeToEventManager, or -1
/// for any other module.
int syslog_init(int module);

/// Reads the module's level and applies it; the mask stays as it is when the settings cannot be read.
void setTraceLevel(void);

/// The event callback: applies the level again when the syslog settings changed. Returns 0.
int handleSyslogChangeEvent(EvqMsg* event);

/// The mask that lets priorities 0 to `level` through.
int syslogMaskForLevel(int level);

LIB5183_END_DECLS
