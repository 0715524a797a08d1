// The set of soft keys and what their hrefs mean.
#include "gui/markup/windows/soft_keys.h"

#include "base/text.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/browser.h"
#include "gui/markup/windows/main_list.h"

namespace {

constexpr std::string_view kQueryParameterHref = "event=URL&amp;url=QueryStringParam:";
constexpr std::string_view kHttpHref = "event=URL&amp;url=http:";
constexpr std::size_t kMaxKeyParameter = 31;

/// The left key and a full page of the menu.
constexpr int kKeysWithoutPages = 1 + kSoftKeyMenuPage;

SoftKeyData softKeys;
std::optional<std::vector<ListItemPtr>> savedKeys;

ListItemPtr newMoreKey()
{
    auto key = std::make_unique<ListItem>();
    key->id = "More";
    key->text = LOC_phrase(Phrase::More);
    key->pickHref = kMoreSoftKeysHref;
    key->owner = GUI_currentApp();
    return key;
}

ListItemPtr releasedCopy(const ListItemPtr& key)
{
    if (!key)
        return nullptr;
    auto copy = std::make_unique<ListItem>();
    WIN_copyListItem(*copy, *key);
    copy->flags &= ItemFlag::kSticky;
    return copy;
}

void hidePopUp()
{
    RegionRecord& region = WIN_getRegion(RegionId::PopUp);
    region.top = region.bottom;
    softKeys.menuEntry = softKeys.closeCountdown = 0;
}

}  // namespace

SoftKeyData& WIN_softKeys()
{
    return softKeys;
}

int WIN_softKeyCount()
{
    return static_cast<int>(softKeys.keys.size());
}

ListItem* WIN_softKey(int index)
{
    return index >= 0 && index < WIN_softKeyCount() ? softKeys.keys[static_cast<std::size_t>(index)].get() : nullptr;
}

void WIN_addSoftKey(ListItemPtr item)
{
    WIN_window(WindowId::SoftKeys).changed = true;
    if (WIN_softKeyCount() == kKeysWithoutPages)
        WIN_addMoreSoftKeys(softKeys);
    if (WIN_softKeyCount() < kMaxSoftKeys)
        softKeys.keys.push_back(std::move(item));
}

void WIN_addMoreSoftKeys(SoftKeyData& data)
{
    if (data.keys.size() != kKeysWithoutPages)
        return;
    for (int page = 0; page < 2; ++page)
        data.keys.insert(data.keys.end() - 1, newMoreKey());
}

bool WIN_isSoftKeyMenuOpen()
{
    return softKeys.menuEntry != 0 && WIN_softKeyCount() > 2;
}

int WIN_firstMenuKey()
{
    // The second page has one key more than it has rows when all 20 are in use; it scrolls to show it.
    const int entry = softKeys.menuEntry;
    return entry <= kSoftKeyMenuPage ? 1 : std::max(kKeysWithoutPages, entry - kSoftKeyMenuPage + 1);
}

void WIN_closeSoftKeyMenu()
{
    if (!WIN_isSoftKeyMenuOpen())
        return;
    if (ListItem* right = WIN_softKey(1))
        right->flags &= ~(ItemFlag::kPressed | ItemFlag::kMenuOpen | ItemFlag::kMenuClosing);
    hidePopUp();
    GUI_markDirty(WindowId::SoftKeys);
    GUI_markDirty(WindowId::MainList);  // Its highlight is dimmed under the menu.
}

void WIN_saveSoftKeys()
{
    savedKeys.emplace();
    for (const ListItemPtr& key : softKeys.keys)
        savedKeys->push_back(releasedCopy(key));
}

void WIN_restoreSoftKeys()
{
    if (!savedKeys)
        return;
    WIN_resetWindow(WindowId::SoftKeys);
    softKeys.keys = std::move(*savedKeys);
    savedKeys.reset();
    GUI_markDirty(WindowId::SoftKeys);
}

bool WIN_isDeleteSoftKey(std::string_view href)
{
    return href == "event=KEY_DELETE" || href == "event=URL&amp;url=SoftKey:<<" ||
           href == "event=URL&amp;url=SoftKey:\x1E\x1E";
}

std::string WIN_mergeSoftKeyQuery(int index)
{
    const ListItem* key = WIN_softKey(index);
    const ListItem* item = WIN_highlightedItem();
    if (!key || !item)
        return key ? key->pickHref : std::string();
    const auto join = [](std::string url, const ListItem& parameter, std::size_t limit) {
        return url.append(kPairSeparator).append(parameter.pickHref, kQueryParameterHref.size(), limit);
    };
    if (key->pickHref.starts_with(kHttpHref) && item->pickHref.starts_with(kQueryParameterHref))
        return join(key->pickHref, *item, std::string::npos);
    if (key->pickHref.starts_with(kQueryParameterHref) && item->pickHref.starts_with(kHttpHref))
        return join(item->pickHref, *key, kMaxKeyParameter);
    return key->pickHref;
}

std::string WIN_pendingSoftKeyHref()
{
    return softKeys.pendingHref;
}

void WIN_clearPendingSoftKeyHref()
{
    softKeys.pendingHref.clear();
}

void WIN_initSoftKeys(WindowRecord& window)
{
    window.reset = WIN_resetSoftKeys;
    window.draw = WIN_drawSoftKeys;
    window.key = WIN_softKeyKey;
    window.reset(window);
}

void WIN_resetSoftKeys(WindowRecord& window)
{
    if (WIN_isSoftKeyMenuOpen())
        WIN_window(WindowId::MainList).changed = true;
    hidePopUp();
    window.changed = true;
    WIN_destroyControls(window.controls);
    softKeys.keys.clear();
}
