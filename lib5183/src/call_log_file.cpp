#include "lib5183/src/call_log_file.h"

#include "base/clock.h"
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/src/blocks.h"
#include "lib5183/src/call_ring.h"
#include "platform/platform.h"

#include <cstring>
#include <syslog.h>
#include <unistd.h>

const char SIG3GUI_FileName[CALL_LIST_COUNT][40] = {"missedcalls.log", "placedcalls.log", "recvedcalls.log"};

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 1;
constexpr int kEndOrdinal = -1;
constexpr mode_t kFileMode = 0644;

// A line: ordinal, a zero, month, day, hour, minute, duration, then name and number of each of the three parties.
constexpr std::size_t kColumnWidths[] = {4, 2, 2, 2, 2, 2, 5, 39, 32, 39, 32, 39, 32};
constexpr std::size_t kColumnCount = std::size(kColumnWidths);
enum Column { kOrdinal, kMonth = 2, kDay, kHour, kMinute, kDuration, kFirstParty };
constexpr int kMaxTwoDigits = 99;
constexpr int kMinDuration = -9999;
constexpr int kMaxDuration = 99999;
constexpr std::size_t kLineBufferSize = 256;
// Beside the files, where no other user may make or replace a file. Made once; a lock costs the flash nothing.
constexpr const char* kTurnFile = "/etc/calllogs.lock";
constexpr mode_t kTurnFileMode = 0600;  // only a writer of the files may take the turn
constexpr int kTurnPatienceMs = 1000;   // a turn is a few pages written and sent to the flash
constexpr const char* kTemporarySuffix = ".new";

using Fields = std::array<std::string_view, kColumnCount>;

struct FileName {
    char text[64];  // the longest name, with the suffix of the unfinished file
};

FileName fileOf(int listId, const char* suffix = "")
{
    FileName name;
    std::snprintf(name.text, sizeof name.text, "/etc/%.39s%s", SIG3GUI_FileName[listId], suffix);
    return name;
}

/// The fields of a line of the standard length, which may themselves hold commas.
std::optional<Fields> splitByColumns(std::string_view line)
{
    Fields fields;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        const std::size_t width = kColumnWidths[column];
        const bool ends = column + 1 == kColumnCount ? line.size() == width : textAfter(line, width).starts_with(',');
        if (!ends)
            return std::nullopt;
        fields[column] = textHead(line, width);
        line = textAfter(line, width + 1);
    }
    return fields;
}

Fields splitLine(std::string_view line)
{
    if (const auto columns = splitByColumns(line))
        return *columns;
    Fields fields;
    for (std::string_view& field : fields)
        field = takeUntil(line, ",");
    return fields;
}

std::string_view withoutPadding(std::string_view field)
{
    return textAfter(field, field.find_first_not_of(' '));
}

CallLogEntry parseCall(const Fields& fields)
{
    CallLogEntry call = {};
    call.month = static_cast<uint8_t>(leadingNumber(fields[kMonth]));
    call.day = static_cast<uint8_t>(leadingNumber(fields[kDay]));
    call.hour = static_cast<uint8_t>(leadingNumber(fields[kHour]));
    call.minute = static_cast<uint8_t>(leadingNumber(fields[kMinute]));
    call.duration = leadingNumber(fields[kDuration]);
    std::size_t column = kFirstParty;
    for (CallParty& party : call.parties) {
        copyText(party.name, withoutPadding(fields[column++]));
        copyText(party.number, withoutPadding(fields[column++]));
    }
    return call;
}

/// Takes one line into a list. Returns whether loading goes on.
bool loadLine(CallList& list, std::string_view line)
{
    if (line.starts_with('v')) {
        takeUntil(line, "vers:");
        list.versionMajor = leadingNumber(takeUntil(line, "."));
        list.versionMinor = leadingNumber(line);
        return list.versionMajor == kVersionMajor;
    }
    const Fields fields = splitLine(line);
    if (list.versionMajor != kVersionMajor || parseNumber(trimmed(fields[kOrdinal])) != callCount(list))
        return false;
    appendCall(list, parseCall(fields));
    return callCount(list) < CALL_LIST_CAPACITY;
}

void loadCallList(CallList& list, int listId)
{
    list = {};
    list.capacity = CALL_LIST_CAPACITY;
    const UniqueFile file(plat_fopen(fileOf(listId).text, "r"));
    char buffer[kLineBufferSize];
    while (file && std::fgets(buffer, sizeof buffer, file.get())) {
        std::string_view line = buffer;
        if (!loadLine(list, takeUntil(line, "\n")))
            break;
    }
    list.dirty = list.count > 0 && (list.versionMajor != kVersionMajor || list.versionMinor != kVersionMinor);
}

/// Writes a text right-aligned in its field's column; a line break in it would end the line, so it becomes a blank.
template <std::size_t Size>
void writeText(FILE* file, const char (&field)[Size])
{
    char text[Size];
    const std::size_t length = copyText(text, fieldView(field));
    std::replace_if(
        text, text + length, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    std::fprintf(file, ",%*s", static_cast<int>(Size - 1), text);
}

/// Values are capped at their widths, so that every line has the same length.
void writeLine(FILE* file, int ordinal, const CallLogEntry& call)
{
    std::fprintf(file, "%4d,%2d", ordinal, 0);
    for (const int value : {call.month, call.day, call.hour, call.minute})
        std::fprintf(file, ",%2d", std::min(value, kMaxTwoDigits));
    std::fprintf(file, ",%5d", std::clamp<int>(call.duration, kMinDuration, kMaxDuration));
    for (const CallParty& party : call.parties) {
        writeText(file, party.name);
        writeText(file, party.number);
    }
    std::fputc('\n', file);
}

/// Writes a list over the start of a file, and has it reach the flash.
bool writeList(const char* path, int openFlags, const CallList& list)
{
    UniqueFd fd(plat_open(path, O_WRONLY | O_CREAT | O_CLOEXEC | openFlags, kFileMode));
    const UniqueFile file(fd ? fdopen(fd.get(), "w") : nullptr);
    if (!file)
        return false;
    const int descriptor = fd.release();
    std::fprintf(file.get(), "vers: %4d.%4d\n", kVersionMajor, kVersionMinor);
    for (int index = 0; index < callCount(list); ++index)
        writeLine(file.get(), index, callAt(list, index));
    writeLine(file.get(), kEndOrdinal, CallLogEntry{});
    return std::fflush(file.get()) == 0 && !std::ferror(file.get()) && fsync(descriptor) == 0;
}

/// The one unfinished file of a list. Writers take turns, so only the writer that holds the turn writes it; one that
/// died leaves it to the next, which writes it afresh.
FileName temporaryOf(int listId)
{
    return fileOf(listId, kTemporarySuffix);
}

Mutex& threadsTurn()
{
    static Mutex turn;
    return turn;
}

bool holdsSameCalls(const CallList& a, const CallList& b)
{
    return a.next == b.next && a.oldest == b.oldest && a.count == b.count &&
           std::memcmp(a.entries, b.entries, sizeof a.entries) == 0;
}

}  // namespace

CallLogTurn::CallLogTurn()
    : deadlineUs_(monotonicUs() + plat_peerPatienceMs(kTurnPatienceMs) * kUsPerMs), thread_(threadsTurn(), deadlineUs_),
      // Read-only is enough for the lock; never through a link, nor anything but a plain file.
      file_(thread_ ? plat_openOwn(kTurnFile, O_RDONLY | O_CREAT | O_CLOEXEC, kTurnFileMode) : -1)
{
    if (file_)
        lock_.emplace(file_.get(), deadlineUs_);
    if (!*this)
        plat_log(LOG_ERR, "call log files: no turn to write them, kept for the next save\n");
}

void loadCallLists()
{
    const CallLogTurn turn;
    const auto block = holdCallBlock();
    for (int listId = 0; block && listId < CALL_LIST_COUNT; ++listId) {
        if (turn)  // no one writes meanwhile, so an unfinished file is one whose writer died or lost its power
            plat_unlink(temporaryOf(listId).text);
        loadCallList(block->lists[listId], listId);
    }
}

bool saveCallList(const CallList& list, int listId)
{
    // By way of a second file, so that a power cut leaves the old list or the new one.
    const FileName temporary = temporaryOf(listId);
    if (!writeList(temporary.text, O_TRUNC, list) || plat_rename(temporary.text, fileOf(listId).text) != 0) {
        plat_unlink(temporary.text);
        return false;
    }
    return true;
}

bool endCallLogFile(const CallList& list, int listId)
{
    return writeList(fileOf(listId).text, 0, list);
}

void markSaved(CallList& list, const CallList& written)
{
    if (!holdsSameCalls(list, written)) {
        list.dirty = 1;  // another process may have saved a newer list meanwhile, and this one replaced it
        return;
    }
    list.versionMajor = kVersionMajor;
    list.versionMinor = kVersionMinor;
    list.dirty = 0;
}
