/*
 * Keeps one start href and one stop href for the talk key, with the application they are posted
 * to. They come either from a single item or from a scan of the page's soft keys, and each change
 * ends in updateActive, which publishes whether there is something to post. Only that flag is
 * atomic; the hrefs themselves have no lock.
 */
#include "gui/markup/windows/talk_keys.h"

#include "base/build_variant.h"
#include "base/text.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/runtime/queue.h"

#include <atomic>

namespace {

struct TalkHrefs {
    std::string start;
    std::string stop;
    AppRef owner;
};

TalkHrefs talk;
std::atomic<bool> active;

bool containsAny(std::string_view text, std::initializer_list<std::string_view> marks)
{
    return std::ranges::any_of(marks, [&](std::string_view mark) { return text.find(mark) != text.npos; });
}

void takeFrom(const ListItem& key)
{
    const std::string_view stream = textAfter(key.highlightHref, key.highlightHref.find("RTP"));
    if (stream.starts_with("RTPTx:") || stream.starts_with("RTPMTx:"))
        talk.start = key.highlightHref;
    // The stop marks are tested first because "url=RTPTx:Stop" also contains the start mark
    // "url=RTPTx:"; in the other order a stop href would be filed as a start.
    if (containsAny(key.pickHref, {"stopTalk=Y", "url=RTPTx:Stop", "url=RTPMTx:Stop"}))
        talk.stop = key.pickHref;
    else if (containsAny(key.pickHref, {"startTalk=Y", "url=RTPTx:", "url=RTPMTx:"}))
        talk.start = key.pickHref;
}

/// The status line has an icon for the key.
void updateActive()
{
    // The exchange stores the new state and yields the old one, so the status bar is redrawn only
    // when the two differ.
    if (active.exchange(WIN_hasTalkHrefs()) != WIN_hasTalkHrefs())
        GUI_requestStatusBar();
}

void post(const std::string& href)
{
    if (!href.empty())
        GUI_postHref(talk.owner, href);
}

}  // namespace

bool WIN_isTalkKeyActive()
{
    return active;
}

bool WIN_hasTalkHrefs()
{
    return !talk.start.empty() || !talk.stop.empty();
}

void WIN_setTalkSoftKey(const ListItem& item)
{
    talk = {item.highlightHref, item.pickHref, item.owner};
    updateActive();
}

void WIN_captureTalkKeys()
{
    // Outside the second build, hrefs already held win until WIN_clearTalkKeys, those from
    // WIN_setTalkSoftKey included.
    if (active && !kSecondBuild)
        return;
    talk = {{}, {}, GUI_currentApp()};
    for (const ListItemPtr& key : WIN_softKeys().keys) {
        if (key)
            takeFrom(*key);
    }
    updateActive();
}

void WIN_clearTalkKeys()
{
    talk = {};
    updateActive();
}

void WIN_postTalkStart()
{
    post(talk.start);
}

void WIN_postTalkStop()
{
    post(talk.stop);
}
