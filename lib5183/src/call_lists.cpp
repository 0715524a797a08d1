#include "lib5183/call_lists.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/src/blocks.h"
#include "lib5183/src/call_log_file.h"
#include "lib5183/src/call_ring.h"

namespace {

/// Runs an action on a list while the block is held. Returns its result, or 0 when there is no such list.
template <typename Action>
int withList(int listId, Action action)
{
    if (listId < 0 || listId >= CALL_LIST_COUNT)
        return 0;
    const auto block = holdCallBlock();
    return block ? action(block->lists[listId]) : 0;
}

/// The place of the call that an index names.
std::optional<int> findIndex(const CallList& list, int index)
{
    if (index == CALL_INDEX_NEWEST)
        index = callCount(list) - 1;
    return index >= 0 && index < callCount(list) ? std::optional(index) : std::nullopt;
}

std::string_view numberOf(const CallParty& party)
{
    return fieldView(party.number);
}

bool isSameCall(const CallLogEntry& a, const CallLogEntry& b)
{
    return a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           std::ranges::equal(a.parties, b.parties, {}, numberOf, numberOf);
}

std::string_view keyNumber(const CallLogEntry& call)
{
    const std::string_view second = numberOf(call.parties[1]);
    return second.empty() ? numberOf(call.parties[0]) : second;
}

enum class Copy { NoBlock, Clean, Taken };

/// Copies a list that differs from its file.
Copy copyIfDirty(int listId, CallList& copy)
{
    const auto block = holdCallBlock();
    if (!block)
        return Copy::NoBlock;
    if (!block->lists[listId].dirty)
        return Copy::Clean;
    copy = block->lists[listId];
    return Copy::Taken;
}

/// Writes a list's file from a copy, in the writers' turn, which is taken before the copy, so that the copy holds what
/// every earlier writer had. Reaching the flash takes seconds on a busy file system, and the block must not be held
/// meanwhile: every reader of the call state would wait for it, the GUI thread among them. Returns whether the file was
/// written, or had no need to be.
bool writeFromCopy(const CallLogTurn& turn, int listId, bool (*write)(const CallList&, int))
{
    if (!turn)
        return false;
    CallList copy;
    if (const Copy taken = copyIfDirty(listId, copy); taken != Copy::Taken)
        return taken == Copy::Clean;
    if (!write(copy, listId))
        return false;
    if (const auto block = holdCallBlock())
        markSaved(block->lists[listId], copy);
    return true;
}

bool hasNewerTwin(const CallList& list, int index)
{
    for (int newer = index + 1; newer < callCount(list); ++newer) {
        if (keyNumber(callAt(list, newer)) == keyNumber(callAt(list, index)))
            return true;
    }
    return false;
}

}  // namespace

int SIG3GUI_addToCidList(int listId, const CallLogEntry* entry)
{
    return entry && withList(listId, [&](CallList& list) {
               appendCall(list, *entry);
               list.dirty = 1;
               return 1;
           });
}

int SIG3GUI_replaceLastInCidList(int listId, const CallLogEntry* entry)
{
    return entry && withList(listId, [&](CallList& list) {
               const auto newest = findIndex(list, CALL_INDEX_NEWEST);
               if (!newest)
                   return 0;
               callAt(list, *newest) = *entry;
               list.dirty = 1;
               return 1;
           });
}

int SIG3GUI_updateDurationCidList(int listId, const CallLogEntry* entry)
{
    if (!entry)
        return 0;
    return withList(listId, [&](CallList& list) {
        for (int index = callCount(list) - 1; index >= 0; --index) {
            if (isSameCall(callAt(list, index), *entry)) {
                callAt(list, index).duration = entry->duration;
                list.dirty = 1;
                break;
            }
        }
        return 0;
    });
}

int SIG3GUI_removeFromCidList(int listId, CallLogEntry* out, int index)
{
    if (out)
        *out = {};
    return withList(listId, [&](CallList& list) {
        const auto found = findIndex(list, index);
        if (!found)
            return 0;
        if (out)
            *out = callAt(list, *found);
        const int remaining = callCount(list) - 1;
        for (int place = *found; place < remaining; ++place)
            callAt(list, place) = callAt(list, place + 1);
        setCallCount(list, remaining);
        list.dirty = 1;
        return 1;
    });
}

int SIG3GUI_getCidFromCidList(int listId, CallLogEntry* out, int index)
{
    if (!out)
        return 0;
    *out = {};
    return withList(listId, [&](const CallList& list) {
        const auto found = findIndex(list, index);
        if (found)
            *out = callAt(list, *found);
        return found ? 1 : 0;
    });
}

int SIG3GUI_getCountFromCidList(int listId)
{
    return withList(listId, callCount);
}

int SIG3GUI_iterateCidList(CallListVisitor visit, void* context, int listId, int flags)
{
    return visit && withList(listId, [&](const CallList& list) {
               for (int index = callCount(list) - 1; index >= 0; --index) {
                   const bool skipped = (flags & CALL_ITERATE_UNIQUE) && hasNewerTwin(list, index);
                   if (!skipped && !visit(context, listId, &callAt(list, index), index))
                       break;
               }
               return 1;
           });
}

int SIG3GUI_clearCidList(int listId)
{
    const int cleared = withList(listId, [&](CallList& list) {
        if (callCount(list) == 0)
            return 0;
        list.oldest = list.next;
        list.count = 0;
        list.dirty = 1;
        return 1;
    });
    if (cleared)
        writeFromCopy(CallLogTurn(), listId, endCallLogFile);
    return cleared;
}

int SIG3GUI_updateCidListToFlash(void)
{
    const CallLogTurn turn;  // one wait for all three
    int result = 0;
    for (int listId = 0; listId < CALL_LIST_COUNT; ++listId) {
        if (!writeFromCopy(turn, listId, saveCallList))
            result = -1;
    }
    return result;
}
