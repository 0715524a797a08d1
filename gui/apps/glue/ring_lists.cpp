#include "gui/apps/glue/ring_lists.h"

#include "base/scope.h"
#include "base/text.h"
#include "lib5183/utilities.h"
#include "platform/platform.h"

namespace {

constexpr std::size_t kMaxNameLength = 39;
constexpr std::size_t kMaxListLength = 64 * 1024;  // fifty rings fill a few pages, however they are laid out

struct {
    std::mutex lock;
    RingTable all;
    RingTable distinctive;
} rings;

/// The text between the first such tag and the next '<'.
std::optional<std::string> textOfTag(std::string_view text, std::string_view tag)
{
    const std::size_t start = text.find(tag);
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start + tag.size());
    return std::string(textHead(takeUntil(text, "<"), kMaxNameLength));
}

/// Whether a file name from a list names a ring, which the audio process finds in its own folder, and not a path to
/// any other file. The list is outside text.
bool isRingName(std::string_view fileName)
{
    return fileName.find('/') == std::string_view::npos;
}

/// Another process writes the lists in a folder that any process may write to. So a list is read only from a plain
/// file of one name, which a link, a pipe or a device cannot stand in for, and only as far as fifty rings need.
RingTable loadTable(const char* path)
{
    const UniqueFile file(plat_fopenOwn(path, "r"));
    std::string text(kMaxListLength, '\0');
    text.resize(file ? std::fread(text.data(), 1, text.size(), file.get()) : 0);
    RingTable table;
    RING_parseRingList(table, text);
    return table;
}

}  // namespace

void RING_loadRingLists()
{
    RingTable all = loadTable("/var/tmp/Ringlist.xml");
    RingTable distinctive = loadTable("/var/tmp/DistinctiveRingList.xml");
    std::copy_n(distinctive.begin(), std::min(distinctive.size(), kMaxRings - all.size()), std::back_inserter(all));
    const std::lock_guard guard(rings.lock);
    rings.all = std::move(all);
    rings.distinctive = std::move(distinctive);
}

RingTable RING_ringList()
{
    const std::lock_guard guard(rings.lock);
    return rings.all;
}

RingTable RING_distinctiveRingList()
{
    const std::lock_guard guard(rings.lock);
    return rings.distinctive;
}

void RING_parseRingList(RingTable& table, std::string_view text)
{
    while (table.size() < kMaxRings) {
        takeUntil(text, "<Ring>");
        // Only this element is searched, or a ring without a file would take the next one's.
        const std::string_view element = takeUntil(text, "</Ring>");
        auto displayName = textOfTag(element, "<DisplayName>");
        auto fileName = textOfTag(element, "<FileName>");
        if (!displayName || !fileName)
            return;
        if (isRingName(*fileName))
            table.push_back({std::move(*displayName), std::move(*fileName)});
    }
}

std::string RING_ringTypeName(int ringType)
{
    if (ringType == 0)
        return "Chirp 1";
    const RingTable table = RING_ringList();
    if (ringType > 0 && ringType <= std::ssize(table))
        return table[ringType - 1].displayName;
    nprintf("Invalid ring type %d\n", ringType);
    return {};
}
