#include "lib5183/status_messages.h"

#include "base/clock.h"
#include "base/scope.h"
#include "base/text.h"
#include "lib5183/phrases.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

namespace {

// A record lock keeps other processes out, but not this one's other threads.
Mutex fileMutex;

StatusMsgRecord makeRecord(int phraseId, const char* text)
{
    char phrase[GUI_PHRASE_SIZE];
    const char* message = phraseId != 0 ? GUI_lookupPhraseByIndex(phraseId, phrase) : text;
    char line[sizeof(StatusMsgRecord) * 2];
    std::snprintf(line, sizeof line, "%d %.*s", lib_getSystemClock(nullptr), STATUS_MSG_MAX_LENGTH, message);
    StatusMsgRecord record;
    fillField(record.text, line);
    return record;
}

bool prepend(int fd, const StatusMsgRecord& record)
{
    const FileLock lock(fd, F_WRLCK, monotonicUs() + plat_peerPatienceMs(kFileLockPatienceMs) * kUsPerMs);
    if (!lock)
        return false;
    StatusMsgRecord records[STATUS_MSG_MAX_RECORDS] = {record};
    const ssize_t bytes = pread(fd, &records[1], sizeof records - sizeof record, 0);
    if (bytes < 0)
        return false;
    const std::size_t kept = (static_cast<std::size_t>(bytes) + sizeof record - 1) / sizeof record;
    const std::size_t size = (kept + 1) * sizeof record;
    return pwrite(fd, records, size, 0) == static_cast<ssize_t>(size);
}

}  // namespace

int GUI_AddStatusMessage(int phraseId, const char* text)
{
    if (phraseId == 0 && !text)
        return 0;
    const StatusMsgRecord record = makeRecord(phraseId, text);
    const std::lock_guard guard(fileMutex);
    UniqueFd file(plat_openOwn(STATUS_MSG_PATH, O_RDWR | O_CREAT | O_NONBLOCK, 0600));
    return file && prepend(file.get(), record) ? close(file.release()) : -1;
}
