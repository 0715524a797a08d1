#include "gui/markup/controls/date_field.h"

#include "gui/markup/browser.h"
#include "gui/markup/controls/control_types.h"
#include "gui/markup/draw/text.h"
#include "gui/markup/windows/window.h"
#include "gui/runtime/date_format.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr int kFieldCount = 64;
constexpr std::size_t kMaxFormLength = 31;

/// Holds more than a line of the screen can show.
using DateText = std::array<char, 64>;

struct DateRecord {
    bool registered = false;
    bool live = false;
    std::time_t fixedTime = 0;
    const WindowRecord* owner = nullptr;
    char form[kMaxFormLength + 1] = {};
    DateText drawn = {};  ///< what is on the screen; all zero while nothing is
};

struct DateRegistry {
    std::array<DateRecord, kFieldCount> fields;
    int nextId = 0;
};
DateRegistry registry;

DateRecord* fieldOf(int id)
{
    return id < kFieldCount && registry.fields[id].registered ? &registry.fields[id] : nullptr;
}

DateText textOf(const DateRecord& field)
{
    DateText text = {};
    WIN_formatTime(field.fixedTime, field.form, text);
    return text;
}

void forgetDrawnText(const ControlInstance& control)
{
    if (DateRecord* field = fieldOf(control.id))
        field->drawn = {};
}

}  // namespace

std::optional<int> WIN_dateRegister(std::string_view form, std::optional<std::time_t> fixedTime,
                                    const WindowRecord* owner)
{
    for (int tries = 0; tries < kFieldCount; ++tries) {
        const int id = std::exchange(registry.nextId, (registry.nextId + 1) % kFieldCount);
        if (fieldOf(id))
            continue;
        registry.fields[id] = {true, !fixedTime, fixedTime.value_or(0), owner};
        copyText(registry.fields[id].form, form);
        return id;
    }
    return std::nullopt;
}

void WIN_dateUnregister(const WindowRecord* owner)
{
    for (DateRecord& field : registry.fields) {
        if (field.owner == owner)
            field = {};
    }
}

void WIN_dateCreate(ControlInstance& control)
{
    forgetDrawnText(control);
}

void WIN_dateReset(ControlInstance& control)
{
    forgetDrawnText(control);
}

void WIN_dateDraw(ControlInstance& control)
{
    DateRecord* field = fieldOf(control.id);
    if (!field)
        return;
    field->drawn = textOf(*field);
    const ScopedFont font(FontId::Status);
    WIN_drawText(fieldView(field->drawn), control.foreground, control.background, control.x, control.y,
                 *control.region);
}

bool WIN_dateEvent(ControlInstance& control, int kind, std::uint32_t /*data*/)
{
    // A new text is left to the redraw: painted here, it would show on top of the old one for a moment.
    const DateRecord* field = kind == GUI_MSG_SECOND_TICK ? fieldOf(control.id) : nullptr;
    if (field && field->live && textOf(*field) != field->drawn) {
        GUI_markDirty(WindowId::Background);
        if (WIN_isListLayerShown() || control.region == &WIN_getRegion(RegionId::Title))
            GUI_markDirty(WindowId::MainList);
    }
    return false;
}

void WIN_dateDestroy(ControlInstance& control)
{
    forgetDrawnText(control);
}

int WIN_dateMeasure(int id, int /*subId*/)
{
    const DateRecord* field = fieldOf(id);
    const ScopedFont font(FontId::Status);
    return field ? WIN_textWidth(fieldView(textOf(*field))) : 0;
}
