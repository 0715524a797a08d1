/*
 * Turns the control references in a window's texts into instances that live on from one drawing to
 * the next. WIN_beginCardControls sets the existing instances aside, WIN_placeControl takes back
 * those that are referred to again or creates new ones, and WIN_drawControls then paints them in
 * order. Instances not taken back stay in the previous list, ready for a later drawing, until
 * WIN_destroyControls. Messages reach the current ones through WIN_controlsHook. A table indexed
 * by kind supplies the operations, and one shared state tells which window is being filled.
 */
#include "gui/markup/controls/controls.h"

#include "gui/markup/controls/control_types.h"
#include "gui/markup/controls/icon.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/window.h"
#include "gui/runtime/pool.h"
#include "gui/runtime/timers.h"
#include "lib5183/gui_messages.h"

#include <new>
#include <utility>

namespace {

// An instance has to fit a pool record, and destroyList gives that record back without running a
// destructor.
static_assert(sizeof(ControlInstance) <= kSmallRecordSize && std::is_trivially_destructible_v<ControlInstance>);

struct ControlType {
    void (*create)(ControlInstance&);
    void (*reset)(ControlInstance&);
    void (*draw)(ControlInstance&);
    bool (*event)(ControlInstance&, int kind, std::uint32_t data);
    void (*destroy)(ControlInstance&);
    int (*measure)(int id, int subId);
};

// The null create is how WIN_placeControl recognises a kind that cannot be placed. The measure
// function is present so that WIN_measureControl can call it without a test.
constexpr ControlType kNoControl = {nullptr, nullptr, nullptr, nullptr, nullptr, WIN_measureZero};

/// In the order of InlineKind.
constexpr ControlType kTypes[] = {
    kNoControl,
    {WIN_callTimerCreate, WIN_callTimerReset, WIN_callTimerDraw, WIN_callTimerEvent, WIN_callTimerDestroy,
     WIN_callTimerMeasure},
    {WIN_iconCreate, WIN_iconReset, WIN_iconDraw, WIN_iconEvent, WIN_iconDestroy, WIN_iconMeasure},
    {WIN_sliderCreate, WIN_sliderReset, WIN_sliderDraw, WIN_sliderEvent, WIN_sliderDestroy, WIN_sliderMeasure},
    {WIN_menuItemCreate, WIN_menuItemReset, WIN_menuItemDraw, WIN_menuItemEvent, WIN_menuItemDestroy,
     WIN_menuItemMeasure},
    {WIN_editCreate, WIN_editReset, WIN_editDraw, WIN_editEvent, WIN_editDestroy, WIN_editMeasure},
    kNoControl,
    {WIN_imageCreate, WIN_imageReset, WIN_imageDraw, WIN_imageEvent, WIN_imageDestroy, WIN_imageMeasure},
    {WIN_dateCreate, WIN_dateReset, WIN_dateDraw, WIN_dateEvent, WIN_dateDestroy, WIN_dateMeasure},
};

// Texts come from the network and may refer to themselves. So the text of an item can place controls but no items,
// and the text of any other control neither places nor measures one.
struct Framework {
    ControlLists* filling = nullptr;  ///< the window that references are placed into
    bool insideItem = false;
    bool measuring = false;
};
Framework framework;

// Kinds that are no control use entry 0, which is kNoControl.
const ControlType& typeOf(InlineKind kind)
{
    return kTypes[INL_isControl(kind) ? INL_unbiased(static_cast<std::uint8_t>(kind)) : 0];
}

bool isItemControl(InlineKind kind)
{
    return kind == InlineKind::MenuItem || kind == InlineKind::EditField;
}

/// Picture ids use their whole byte, and so do the frames and delay of an icon.
std::uint8_t idOf(InlineCode code)
{
    // An icon whose second byte reaches kIconFrameUnit carries frames and delay there, and its
    // first byte is then a picture id.
    const bool isPictureId =
        code.kind() == InlineKind::Picture || (code.kind() == InlineKind::Icon && code.second() >= kIconFrameUnit);
    return isPictureId ? code.first() : static_cast<std::uint8_t>(INL_unbiased(code.first()));
}

std::uint8_t subIdOf(InlineCode code)
{
    return code.kind() == InlineKind::Icon ? code.second() : static_cast<std::uint8_t>(INL_unbiased(code.second()));
}

// Returns the null link that ends the list, so assigning to it appends. For an empty list that is
// the list head itself.
ControlInstance*& endOf(ControlInstance*& list)
{
    ControlInstance** link = &list;
    while (*link)
        link = &(*link)->next;
    return *link;
}

/// Unlinks the first instance that shows what `wanted` does.
ControlInstance* takeMatching(ControlInstance*& list, const ControlInstance& wanted)
{
    // Walking the links rather than the instances lets the first one be unlinked like any other.
    // Place and colours are not compared, so a control that has moved keeps its state. Since a
    // match leaves the list, two equal references in one card get two instances.
    for (ControlInstance** link = &list; *link; link = &(*link)->next) {
        ControlInstance* control = *link;
        if (control->type == wanted.type && control->id == wanted.id && control->subId == wanted.subId) {
            *link = control->next;
            return control;
        }
    }
    return nullptr;
}

void createControl(ControlLists& lists, const ControlInstance& placed)
{
    // With the pool exhausted the control is simply left out of this drawing.
    void* record = GUI_poolAlloc();
    if (!record)
        return;
    auto* control = endOf(lists.current) = new (record) ControlInstance(placed);
    typeOf(control->type).create(*control);
    if (WIN_controlNeedsTicks(control->type, control->id, control->subId))
        GUI_startTicker(GUI_MSG_TENTH_TICK);
}

void drawControl(ControlInstance& control, ControlLists& lists)
{
    // An item's text may place controls into the window being drawn; they join the end of the
    // current list, where the loop in WIN_drawControls still reaches them. For other types the
    // null list makes WIN_placeControl ignore references.
    framework.insideItem = control.type == InlineKind::MenuItem;
    framework.filling = framework.insideItem ? &lists : nullptr;
    typeOf(control.type).draw(control);
    framework = {};
}

void destroyList(ControlInstance*& list)
{
    while (ControlInstance* control = list) {
        // The list moves on first, because the record is gone after the free.
        list = control->next;
        typeOf(control->type).destroy(*control);
        GUI_poolFree(control);
    }
}

bool anyNeedsTicks(const ControlInstance* control)
{
    while (control && !WIN_controlNeedsTicks(control->type, control->id, control->subId))
        control = control->next;
    return control != nullptr;
}

}  // namespace

void WIN_beginCardControls(ControlLists& lists)
{
    // Stays set while the window's texts are drawn, which is when references are placed.
    framework.filling = &lists;
    for (ControlInstance* control = lists.current; control; control = control->next)
        typeOf(control->type).reset(*control);
    // Leftovers go behind the latest instances: current A, B and previous C become previous A, B,
    // C with an empty current list. A search thus meets the more recent instance first.
    endOf(lists.current) = lists.previous;
    lists.previous = std::exchange(lists.current, nullptr);
}

void WIN_placeControl(RegionRecord& region, Colour foreground, Colour background, int x, int y, InlineCode code)
{
    // Ignores references outside a drawing, those with a zero byte, kinds without a create
    // function, and items or edit fields inside an item.
    if (!framework.filling || code.first() == 0 || code.second() == 0 || !typeOf(code.kind()).create ||
        (framework.insideItem && isItemControl(code.kind())))
        return;
    ControlInstance placed = {.region = &region,
                              .x = static_cast<std::int16_t>(x),
                              .y = static_cast<std::int16_t>(y),
                              .id = idOf(code),
                              .subId = subIdOf(code),
                              .type = code.kind(),
                              .foreground = foreground,
                              .background = background,
                              .rowHeight = static_cast<std::uint8_t>(framework.insideItem ? WIN_textLineHeight() : 0)};
    ControlInstance* kept = takeMatching(framework.filling->previous, placed);
    if (!kept)
        return createControl(*framework.filling, placed);
    // Only the state is carried over. Everything else is taken from the new reference, including
    // the null next link, which cuts the instance off from the list it came from.
    placed.state = kept->state;
    *kept = placed;
    endOf(framework.filling->current) = kept;
}

void WIN_drawControls(ControlLists& lists)
{
    // The selected field is drawn last, as its strip covers other lines, and only once, as its cursor is an inversion.
    ControlInstance* selectedField = nullptr;
    // The next link is read after the drawing, so controls that an item has just appended are
    // drawn in this same pass.
    for (ControlInstance* control = lists.current; control; control = control->next) {
        if (!selectedField && control->type == InlineKind::EditField && WIN_editIsSelected(*control))
            selectedField = control;
        else
            drawControl(*control, lists);
    }
    if (selectedField)
        drawControl(*selectedField, lists);
    // Needed for a window without controls, where no drawControl call has cleared it.
    framework.filling = nullptr;
}

int WIN_measureControl(InlineCode code)
{
    // A measure function that comes back here through a text gets 0, which ends the recursion of a
    // text that refers to itself.
    if (std::exchange(framework.measuring, true))
        return 0;
    const int width = typeOf(code.kind()).measure(idOf(code), subIdOf(code));
    framework.measuring = false;
    // Widths are one byte: 200 stays 200, but 300 would come back as 44.
    return width & UINT8_MAX;
}

void WIN_destroyControls(ControlLists& lists)
{
    // Both lists may hold instances, as the previous one keeps those that the last drawing did not
    // use.
    destroyList(lists.previous);
    destroyList(lists.current);
    WIN_iconReleaseTexts(lists);
    // Must follow the destruction, or the instances just removed would still count as needing
    // ticks.
    WIN_updateFastTicker();
}

bool WIN_controlNeedsTicks(InlineKind type, int id, int subId)
{
    if (type == InlineKind::Icon)
        return WIN_iconIsAnimated(id, subId);
    if (type != InlineKind::EditField)
        return false;
    // A field whose item cannot be found counts as needing ticks.
    const ListItem* item = WIN_listItem(id);
    return !item || !(item->flags & ItemFlag::kNoCursorTicks);
}

void WIN_updateFastTicker()
{
    // The previous lists count as well: an instance taken back from there does not pass through
    // createControl, so nothing would start the ticker again for it.
    const auto needsTicks = [](const WindowRecord& window) {
        return anyNeedsTicks(window.controls.previous) || anyNeedsTicks(window.controls.current);
    };
    // The list counts the wait for an item number's second digit on the same ticker.
    if (std::ranges::none_of(WIN_windows(), needsTicks) && WIN_mainList().digitCountdown == 0)
        GUI_stopTicker(GUI_MSG_TENTH_TICK);
}

int WIN_measureZero(int /*id*/, int /*subId*/)
{
    return 0;
}

bool WIN_controlsHook(void* /*hookData*/, int kind, std::uint32_t data)
{
    bool changed = false;
    for (auto window = WIN_windows().rbegin(); window != WIN_windows().rend(); ++window) {
        // Each control gets the message even after another has reported a change. An event
        // function must not free its own instance, whose next link is read afterwards.
        for (ControlInstance* control = window->controls.current; control; control = control->next)
            changed |= typeOf(control->type).event(*control, kind, data);
    }
    // Composes once for all changes, after the last window.
    if (changed)
        WIN_composeScreen();
    return false;
}
