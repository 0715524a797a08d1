// The security client's own log: typed lines, plain lines and hex dumps, to standard output or to syslog.
//
// All switches start off. Like the rest of the client, it serves one thread at a time.
#pragma once

#include <cstdint>
#include <span>

enum class SecLogType { Muted, General, Verbose, Info, Debug, Syslog, Warning, Error };

/// Writes one typed line. The calling file names itself in a constant `kLogSource`.
#define SEC_LOG(type, ...) SEC_LOG_AS(__func__, type, __VA_ARGS__)

/// The same for a helper, whose lines carry the name of the function that was called: the one a reader knows.
#define SEC_LOG_AS(function, type, ...)                                                                                \
    (secLog_begin(SecLogType::type, kLogSource, __LINE__, function), secLog_message(__VA_ARGS__))

/// Sets the name that heads each line and names the client's socket (at most 63 characters); null keeps it. Returns it.
const char* secLog_setProgName(const char* name);
const char* secLog_getProgName();

/// Each switch is on for a value above 0. They return the value.
int secLog_setFileLine(int value);
int secLog_setDebug(int value);
int secLog_setVerbose(int value);
int secLog_setInfo(int value);

/// Each reads its switch.
bool secLog_isDebug();
bool secLog_isVerbose();
bool secLog_isInfo();

/// 1 sends all output to syslog, any other value to standard output.
void secLog_setSyslog(int value);

/// Says what the next typed line is and where it comes from. The texts must outlive that line.
void secLog_begin(SecLogType type, const char* source, int line, const char* function);

/// Writes the line that secLog_begin announced, unless its type is switched off.
[[gnu::format(printf, 1, 2)]] void secLog_message(const char* format, ...);

/// Writes a text as it is.
[[gnu::format(printf, 1, 2)]] void secLog_print(const char* format, ...);

/// The same, with the program name in front on standard output. Returns 0.
[[gnu::format(printf, 1, 2)]] int secLog_printProg(const char* format, ...);

/// Writes bytes 16 to a line, in hexadecimal and as text.
void secLog_hexDump(std::span<const std::uint8_t> bytes);

/// Points for a debugger to stop at. They write nothing.
[[gnu::format(printf, 1, 2)]] void secLog_trace(const char* format, ...);
void secLog_enter(const char* function, int line);
void secLog_leave(const char* function, int line);
