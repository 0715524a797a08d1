// The ring of each line. There are two ways in: pick a line and then its ring, or a ring and then its lines.
#include "base/text.h"
#include "gui/apps/glue/ring_lists.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_cache.h"
#include "gui/locale/phrase_text.h"
#include "lib5183/audio.h"
#include "lib5183/call_block.h"
#include "lib5183/utilities.h"

#include <bitset>

namespace {

constexpr std::string_view kBuiltInRing = "ring.raw";
constexpr const char* kLineIcon = "icon_onhook.png";
constexpr int kDefaultLine = 0;
constexpr int kChoicePauseTicks = 10;

struct RingEdit {
    bool lineFirst;  ///< The user picked a line, and is choosing its ring.
    int line;        ///< 1 to 6, or kDefaultLine.
    Ring ring;       ///< The ring last picked.
    std::bitset<CFG_RING_NAME_COUNT> checkedLines;
} edit;

/// The built-in ring, then the ring list.
RingTable ringsOnOffer()
{
    RingTable rings = RING_ringList();
    rings.insert(rings.begin(), {LOC_phrase(Phrase::Chirp1), std::string(kBuiltInRing)});
    return rings;
}

/// The place among `rings` of the ring that a line rings with; the built-in ring's when it is not there.
std::size_t ringOfLine(const RingTable& rings, int line)
{
    const auto& names = SET_cache().mode.ringNames;
    const std::string_view stored = fieldView(names[names[line][0] != '\0' ? line : kDefaultLine]);
    const auto found = std::ranges::find_if(
        rings, [&](const Ring& ring) { return textHead(ring.fileName, CFG_RING_NAME_SIZE - 1) == stored; });
    return found != rings.end() ? found - rings.begin() : 0;
}

std::string SET_ringDisplayName(const RingTable& rings, int line)
{
    return rings[ringOfLine(rings, line)].displayName;
}

void setRing(int line, std::string_view fileName)
{
    SET_changeCache([&](SettingsCache& cache) { fillField(cache.mode.ringNames[line], fileName); });
}

/// The number of line 1 to 6; empty for a line that is not in use.
std::string lineNumber(int line)
{
    char number[CALL_LINE_NUMBER_SIZE] = "";
    getMultiLineNumber(line - 1, number);
    return std::string(fieldView(number));
}

std::optional<int> requestedLine(Request request)
{
    return SET_parseIndex(KVL_text(request, "line"), CFG_RING_NAME_COUNT);
}

void chooseRing(bool play)
{
    setRing(edit.line, edit.ring.fileName);
    if (play)
        SET_playRing(edit.ring.fileName);
    NU_Sleep(kChoicePauseTicks);
    if (edit.lineFirst)
        SET_showAgain(SET_showRingChoice);
}

void saveOrReload(bool save)
{
    if (save)
        SET_saveModeSettings();
    else
        SET_reloadModeSettings();
}

}  // namespace

bool SET_isRingTonePreview()
{
    return SET_isShowing(Screen::RingChoice) || SET_isShowing(Screen::RingApply);
}

void SET_playRing(std::string_view fileName)
{
    AUD_Ring_Stop();
    AUD_Ring_Play(std::string(fileName).c_str());
}

void SET_showRings()
{
    edit.lineFirst = false;
    SET_present(Screen::Rings, "card=SETTINGS_RINGS");
}

void SET_showLineRings()
{
    edit.lineFirst = true;
    const RingTable rings = ringsOnOffer();
    Href card("card=SETTINGS_RINGTONE_STATUS");
    for (int line = 1; line <= CALL_LINE_COUNT; ++line) {
        if (const std::string number = lineNumber(line); !number.empty()) {
            card.add(SET_entity("i", line), kLineIcon).add(SET_entity("l", line), number);
            card.add(SET_entity("r", line), SET_ringDisplayName(rings, line));
        }
    }
    SET_present(Screen::LineRings, card);
}

void SET_showRingChoice()
{
    const RingTable rings = ringsOnOffer();
    const std::size_t current = edit.lineFirst ? ringOfLine(rings, edit.line) : 0;
    const bool hasButtons = edit.lineFirst || rings.size() == 1;
    Href card("card=SETTINGS_RINGTYPE");
    for (std::size_t i = 0; i < rings.size(); ++i) {
        card.add(SET_entity("n", i), rings[i].displayName);
        card.add(SET_entity("i", i), hasButtons ? SET_radioIcon(i == current) : "");
    }
    card.add("hilite", static_cast<int>(current) + 1);
    SET_present(Screen::RingChoice, card, edit.lineFirst ? "ringSaveKeys" : "ringNoSaveKeys");
}

void SET_openRingChoice(Request request)
{
    if (const std::optional<int> line = requestedLine(request)) {
        edit.line = *line;
        if (RING_ringList().empty())
            setRing(*line, kBuiltInRing);
    } else if (KVL_get(request, "line")) {
        return;
    }
    SET_showRingChoice();
}

void SET_selectRing(Request request)
{
    edit.checkedLines.reset();
    const RingTable rings = ringsOnOffer();
    const std::optional<int> choice = SET_parseIndex(textAfter(KVL_text(request, "ring"), 1), rings.size());
    if (!choice || !SET_isShowing(Screen::RingChoice))
        return;
    edit.ring = rings[*choice];
    const std::string_view reason = KVL_text(request, "reason");
    if (reason == "play")
        SET_playRing(edit.ring.fileName);
    else if (reason.empty() || reason == "select")
        chooseRing(reason.empty());
    else
        SET_showRingApply();
}

void SET_leaveRingChoice(bool save)
{
    saveOrReload(save);
    SET_returnTo(edit.lineFirst ? SET_showLineRings : SET_showRings);
}

void SET_showRingApply()
{
    Href card("card=SETTINGS_RINGTONE_APPLY");
    card.add("rt", edit.ring.displayName);
    for (int line = 1; line <= CALL_LINE_COUNT; ++line) {
        if (const std::string number = lineNumber(line); !number.empty()) {
            card.add(SET_entity("i", line), SET_checkIcon(edit.checkedLines[line]));
            card.add(SET_entity("p", line), kLineIcon).add(SET_entity("r", line), number);
        }
    }
    SET_present(Screen::RingApply, card);
}

void SET_toggleRingLine(Request request)
{
    const int line = requestedLine(request).value_or(kDefaultLine);
    if (line == kDefaultLine || !SET_isShowing(Screen::RingApply))
        return;
    edit.checkedLines.flip(line);
    SET_showAgain(SET_showRingApply);
}

void SET_leaveRingApply(bool save)
{
    for (int line = 1; save && line <= CALL_LINE_COUNT; ++line) {
        if (edit.checkedLines[line])
            setRing(line, edit.ring.fileName);
    }
    saveOrReload(save);
    SET_returnTo(SET_showRingChoice);
}

void SET_restoreDefaultRing()
{
    if (edit.line != kDefaultLine) {
        setRing(edit.line, "");
        SET_saveModeSettings();
    }
    SET_showAgain(SET_showRings);
}
