// The elements that become inline codes in the pending text.
#include "gui/markup/controls/call_timer.h"
#include "gui/markup/controls/date_field.h"
#include "gui/markup/controls/icon.h"
#include "gui/markup/elements/card_context.h"
#include "gui/markup/elements/handlers.h"
#include "gui/markup/picture_download.h"
#include "gui/runtime/helpers.h"

namespace {

constexpr std::string_view kBlinkingTextPrefix = "BT=";

/// The fixed time that stands for "show no date".
constexpr std::time_t kNoDate = 42;

struct {
    std::string name;
    int frames = 1;
    int delay = 1;
} icon;

struct {
    std::uint8_t value = 0;
    std::uint8_t maximum = 0;
} slider;

struct {
    std::optional<CallTimerLookup> call;
    std::optional<std::time_t> duration;
} callTimer;

struct {
    std::string form;
    std::optional<std::time_t> fixedTime;
} date;

void addAtEnd(ElementEvent event, std::string_view piece)
{
    if (event == ElementEvent::End)
        BTX_addPending(piece);
}

void addColour(ColourChange change, std::string_view name)
{
    if (name.starts_with('#'))
        BTX_addPending(
            INL_colour(change, WIN_colourByName(parseNumber<std::uint32_t>(name.substr(1), 16).value_or(~0U))));
    else if (!name.empty())
        BTX_addPending(INL_colour(change, WIN_colourByName(0, name)));
}

void addIcon(std::string_view name)
{
    if (name.starts_with(kBlinkingTextPrefix))
        BTX_addPending(
            INL_blinkingText(WIN_iconRegisterText(name.substr(kBlinkingTextPrefix.size()), BTX_card().window)));
    else if (name.find(".png") != name.npos)
        BTX_addPending(INL_icon(IMG_requestUrlImage(name), icon.frames, icon.delay));
    else if (const auto spacer = WIN_iconFindByName(name))
        BTX_addPending(INL_builtInIcon(*spacer));
}

/// The seconds in "s", "m:s" or "h:m:s".
std::time_t parseDuration(std::string_view text)
{
    constexpr std::int64_t kLongest = 100LL * 60 * 60 - 1;
    std::int64_t seconds = 0;
    while (!text.empty())
        seconds = std::clamp<std::int64_t>(seconds * 60 + leadingNumber(takeUntil(text, ":")), 0, kLongest);
    return static_cast<std::time_t>(seconds);
}

/// Without a duration, a call that is already timed keeps its start and any other starts now.
void addCallTimer()
{
    if (!callTimer.call)
        return;
    if (callTimer.duration || !callTimer.call->existed)
        WIN_setCallTimerStart(callTimer.call->slot, GUI_currentTime() - callTimer.duration.value_or(0));
    BTX_addPending(INL_callTimer(callTimer.call->slot));
}

void addDate()
{
    if (date.fixedTime == kNoDate)
        return;
    if (const auto field = WIN_dateRegister(date.form, date.fixedTime, &WIN_window(BTX_card().window)))
        BTX_addPending(INL_dateTime(*field));
}

}  // namespace

void BTX_onBr(ElementEvent event, std::string_view /*text*/)
{
    addAtEnd(event, "\n");
}

void BTX_onRj(ElementEvent event, std::string_view /*text*/)
{
    addAtEnd(event, INL_rightJustify());
}

void BTX_onWrj(ElementEvent event, std::string_view /*text*/)
{
    addAtEnd(event, INL_rightJustifyInset());
}

void BTX_onFont(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Fore: addColour(ColourChange::Foreground, text); break;
    case ElementEvent::Back: addColour(ColourChange::Background, text); break;
    case ElementEvent::Code:
        if (!text.empty())
            BTX_addPending(INL_font(static_cast<FontId>(text.front() - '0')));
        break;
    case ElementEvent::Text: BTX_addPending(text); break;
    case ElementEvent::End: BTX_addPending(INL_restoreColours()); break;
    default: break;
    }
}

void BTX_onIcon(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start: icon = {}; break;
    case ElementEvent::Id: icon.name = textHead(text, kMaxNameLength); break;
    case ElementEvent::NFrame: icon.frames = leadingNumber(text); break;
    case ElementEvent::Delay: icon.delay = leadingNumber(text); break;
    case ElementEvent::End: addIcon(icon.name); break;
    default: break;
    }
}

void BTX_onSlider(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start: slider = {}; break;
    case ElementEvent::Value: slider.value = static_cast<std::uint8_t>(leadingNumber(text)); break;
    case ElementEvent::Max: slider.maximum = static_cast<std::uint8_t>(leadingNumber(text)); break;
    case ElementEvent::End: BTX_addPending(INL_slider(slider.value, slider.maximum)); break;
    default: break;
    }
}

void BTX_onCallTimer(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start: callTimer = {}; break;
    case ElementEvent::CallId: callTimer.call = WIN_parseCallTimerValue(text); break;
    case ElementEvent::Value: callTimer.duration = parseDuration(text); break;
    case ElementEvent::End: addCallTimer(); break;
    default: break;
    }
}

void BTX_onDateTime(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start: date = {}; break;
    case ElementEvent::Form: date.form = text; break;
    case ElementEvent::Value: date.fixedTime = text.empty() ? kNoDate : leadingNumber(text); break;
    case ElementEvent::End: addDate(); break;
    default: break;
    }
}
