/*
 * Shows how long a call has lasted, as text over a picture. A name leads to a slot, the slot holds
 * the start time, and a control's id is its slot number. Drawing saves what lies under the timer
 * and paints it; each one-second tick restores that and paints again. Destroying the control also
 * frees its slot.
 */
#include "gui/markup/controls/call_timer.h"

#include "gui/markup/controls/backdrop.h"
#include "gui/markup/controls/control_types.h"
#include "gui/markup/draw/primitives.h"
#include "gui/markup/draw/text.h"
#include "gui/pictures/image_cache.h"
#include "gui/runtime/helpers.h"
#include "lib5183/gui_messages.h"

#include <cstdio>

namespace {

constexpr std::string_view kTimerPicture = "timerbkgnd.png";
constexpr int kTextRise = 2;
constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr std::size_t kMaxNameLength = 15;

struct CallTimerSlot {
    char name[kMaxNameLength + 1] = {};  ///< empty in a free slot
    std::time_t start = 0;
};
std::array<CallTimerSlot, 24> slots;

// Numbers outside the table lead to slot 0, so 24 or -1 cannot reach beyond the array.
CallTimerSlot& slotNumbered(int number)
{
    return slots[number >= 0 && number < std::ssize(slots) ? number : 0];
}

Backdrop& backdropOf(const ControlInstance& control)
{
    return *static_cast<Backdrop*>(control.state);
}

// A start later than now is moved to now for good: with a start of 1000 and a clock at 900 the
// timer shows 0 and counts on from 900.
int elapsedSeconds(CallTimerSlot& slot)
{
    const std::time_t now = GUI_currentTime();
    slot.start = std::min(slot.start, now);  // the clock may have been set back
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{now} - slot.start, INT32_MAX));
}

void WIN_callTimerPaint(const ControlInstance& control)
{
    const int elapsed = elapsedSeconds(slotNumbered(control.id));
    // 3599 seconds give 59:59. 3725 are first cut to 62 minutes and then give 01:02.
    const int shown = elapsed >= kHour ? elapsed / kMinute : elapsed;  // hours and minutes, or minutes and seconds
    char text[sizeof " -2147483648:-59"];
    std::snprintf(text, sizeof text, " %02d:%02d", shown / kMinute, shown % kMinute);
    const ScopedFont font(FontId::Normal);
    WIN_drawPicture(control.x, control.y, kTimerPicture, *control.region);
    WIN_drawText(text, control.foreground, control.background, control.x, control.y - kTextRise, *control.region);
}

}  // namespace

std::optional<CallTimerLookup> WIN_parseCallTimerValue(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    // Stored names are cut in the same way, so a longer name still finds its slot. Names that
    // share their first 15 characters share a slot.
    name = textHead(name, kMaxNameLength);
    // The search goes on to the end, since a match may follow a free slot. In an empty table the
    // first name therefore gets slot 23.
    int lastFree = 0;
    for (int number = 0; number < std::ssize(slots); ++number) {
        if (slots[number].name == name)
            return CallTimerLookup{number, true};
        if (slots[number].name[0] == '\0')
            lastFree = number;
    }
    // Clears the old start too; the time is meaningful only after WIN_setCallTimerStart.
    slots[lastFree] = {};
    copyText(slots[lastFree].name, name);
    return CallTimerLookup{lastFree, false};
}

void WIN_setCallTimerStart(int slot, std::time_t start)
{
    slotNumbered(slot).start = start;
}

void WIN_callTimerCreate(ControlInstance& control)
{
    control.state = new Backdrop;
}

void WIN_callTimerReset(ControlInstance& /*control*/) {}

void WIN_callTimerDraw(ControlInstance& control)
{
    // Soft edges of the picture would harden if it were painted over itself every second.
    const ImageRecord& picture = *BMP_GetImageMapByURL(kTimerPicture);
    WIN_saveBackdrop(backdropOf(control), control, picture.width, picture.height);
    WIN_callTimerPaint(control);
}

bool WIN_callTimerEvent(ControlInstance& control, int kind, std::uint32_t /*data*/)
{
    // Other messages report no change, which spares the screen a new composition.
    if (kind != GUI_MSG_SECOND_TICK)
        return false;
    WIN_restoreBackdrop(backdropOf(control), control);
    WIN_callTimerPaint(control);
    return true;
}

void WIN_callTimerDestroy(ControlInstance& control)
{
    // The name is forgotten here, so the same name later counts as new.
    slotNumbered(control.id) = {};
    delete &backdropOf(control);
}

int WIN_callTimerMeasure(int /*id*/, int /*subId*/)
{
    return BMP_GetImageMapByURL(kTimerPicture)->width;
}
