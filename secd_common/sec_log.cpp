#include "secd_common/sec_log.h"

#include "base/text.h"
#include "platform/platform.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <syslog.h>
#include <unistd.h>

namespace {

struct {
    char programName[64] = "";
    bool fileLine = false;
    bool debug = false;
    bool verbose = false;
    bool info = false;
    bool syslog = false;
} settings;

struct {
    SecLogType type = SecLogType::Muted;
    const char* source = "";
    int line = 0;
    const char* function = "";
} pending;

struct TypeStyle {
    const char* prefix;
    int priority;
};

constexpr std::size_t kMessageSize = 256;
constexpr std::size_t kLineSize = 512;
constexpr std::size_t kBytesPerLine = 16;

TypeStyle styleOf(SecLogType type)
{
    switch (type) {
    case SecLogType::General: return {"GENR", LOG_NOTICE};
    case SecLogType::Verbose: return {"VERB", LOG_DEBUG};
    case SecLogType::Info: return {"INFO", LOG_INFO};
    case SecLogType::Debug: return {"DBUG", LOG_DEBUG};
    case SecLogType::Syslog: return {"SYSL", LOG_NOTICE};
    case SecLogType::Warning: return {"WARN", LOG_WARNING};
    case SecLogType::Error: return {"EROR", LOG_ERR};
    default: return {"<TYPE ?!>", LOG_NOTICE};
    }
}

int setSwitch(bool& state, int value)
{
    state = value > 0;
    return value;
}

void emit(int priority, std::string line)
{
    line.resize(std::min(line.size(), kLineSize - 1));
    if (settings.syslog) {
        plat_log(priority, "%s", line.c_str());
        return;
    }
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

/// Syslog names the program by itself.
std::string programLabel()
{
    return settings.syslog ? "" : std::string(settings.programName) + ":";
}

/// What stands between the program name and the function name of the pending line.
std::string origin()
{
    const std::string prefix = std::string(styleOf(pending.type).prefix) + ":";
    if (settings.fileLine)
        return prefix + pending.source + "[" + std::to_string(pending.line) + "]:";
    return pending.type == SecLogType::Warning || pending.type == SecLogType::Error ? prefix : "";
}

[[gnu::format(printf, 2, 0)]] std::string formatted(std::size_t size, const char* format, va_list arguments)
{
    std::array<char, kLineSize> text;
    return std::vsnprintf(text.data(), size, format, arguments) < 0 ? "" : text.data();
}

void printHexLine(std::span<const std::uint8_t> bytes)
{
    std::string hex = " *";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02X", byte);
        hex += digits;
        text += isPrintable(static_cast<char>(byte)) ? static_cast<char>(byte) : '.';
    }
    hex.append(3 * (kBytesPerLine - bytes.size()), ' ');
    secLog_print("%s  [%s]\n", hex.c_str(), text.c_str());
}

}  // namespace

const char* secLog_setProgName(const char* name)
{
    if (name)
        copyText(settings.programName, name);
    return settings.programName;
}

const char* secLog_getProgName()
{
    return settings.programName;
}

int secLog_setFileLine(int value)
{
    return setSwitch(settings.fileLine, value);
}

int secLog_setDebug(int value)
{
    return setSwitch(settings.debug, value);
}

int secLog_setVerbose(int value)
{
    return setSwitch(settings.verbose, value);
}

int secLog_setInfo(int value)
{
    return setSwitch(settings.info, value);
}

bool secLog_isDebug()
{
    return settings.debug;
}

bool secLog_isVerbose()
{
    return settings.verbose;
}

bool secLog_isInfo()
{
    return settings.info;
}

void secLog_setSyslog(int value)
{
    settings.syslog = value == 1;
}

void secLog_begin(SecLogType type, const char* source, int line, const char* function)
{
    const bool muted = (type == SecLogType::Verbose && !settings.verbose) ||
                       (type == SecLogType::Info && !settings.info) || (type == SecLogType::Debug && !settings.debug);
    pending = {muted ? SecLogType::Muted : type, source ? source : "", line, function ? function : ""};
}

void secLog_message(const char* format, ...)
{
    if (!format || pending.type == SecLogType::Muted)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = formatted(kMessageSize, format, arguments);
    va_end(arguments);
    if (settings.programName[0] == '\0')
        std::snprintf(settings.programName, sizeof settings.programName, "pid_%d", getpid());
    emit(styleOf(pending.type).priority, programLabel() + origin() + pending.function + ": " + message + "\n");
}

void secLog_print(const char* format, ...)
{
    if (!format)
        return;
    va_list arguments;
    va_start(arguments, format);
    emit(LOG_NOTICE, formatted(kLineSize, format, arguments));
    va_end(arguments);
}

int secLog_printProg(const char* format, ...)
{
    if (!format)
        return 0;
    va_list arguments;
    va_start(arguments, format);
    emit(LOG_NOTICE, programLabel() + formatted(kLineSize, format, arguments));
    va_end(arguments);
    return 0;
}

void secLog_hexDump(std::span<const std::uint8_t> bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += kBytesPerLine)
        printHexLine(bytes.subspan(at, std::min(kBytesPerLine, bytes.size() - at)));
}

void secLog_trace(const char*, ...) {}

void secLog_enter(const char*, int) {}

void secLog_leave(const char*, int) {}
