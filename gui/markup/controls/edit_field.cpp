#include "gui/markup/controls/edit_field.h"

#include "gui/locale/phrase_text.h"
#include "gui/markup/browser.h"
#include "gui/markup/controls/control_types.h"
#include "gui/markup/controls/edit_state.h"
#include "gui/markup/dispatch.h"
#include "gui/markup/windows/main_list.h"
#include "gui/markup/windows/prompt_stack.h"
#include "gui/markup/windows/soft_keys.h"
#include "gui/runtime/keys.h"
#include "gui/runtime/state.h"
#include "lib5183/gui_messages.h"

namespace {

constexpr int kFieldWidth = 40;
constexpr std::size_t kMaxCursor = 319;
constexpr int kPendingTicks = 10;
constexpr int kBlinkTicks = 6;  // shown for so long, then hidden for as long
constexpr std::uint32_t kRefusalPromptId = 1;

/// The name of the item that takes a certificate's authentication string, which is digits only.
constexpr std::string_view kAuthenticationItem = "authstr";

/// The field that the soft keys edit.
const ControlInstance* focused = nullptr;

EditState& stateOf(const ControlInstance& control)
{
    return *static_cast<EditState*>(control.state);
}

/// Nothing when the item has gone. A card may also have replaced the value, so it is held to the limit and the cursor
/// is kept inside it.
std::optional<EditField> fieldOf(const ControlInstance* control)
{
    ListItem* item = control ? WIN_listItem(control->id) : nullptr;
    if (!item)
        return std::nullopt;
    WIN_limitFieldValue(*item);
    EditState& state = stateOf(*control);
    if (state.cursor >= item->value.size())
        state.pending.reset();
    state.cursor = std::min({state.cursor, item->value.size(), kMaxCursor});
    return EditField{*control, state, *item};
}

KeyMap keyMapFor(std::uint32_t flags)
{
    using namespace ItemFlag;
    if (flags & kAlphabetic)
        return flags & kNumeric ? KeyMap::Alphanumeric : KeyMap::Upper;
    if (flags & kLowerCase)
        return KeyMap::Lower;
    if (flags & kHexadecimal)
        return KeyMap::Hexadecimal;
    if (flags & kEquation)
        return KeyMap::Equation;
    return flags & kNumeric ? KeyMap::Numeric : KeyMap::Alphanumeric;
}

void storeValue(const EditField& field)
{
    if (field.has(ItemFlag::kDot))
        std::ranges::replace(field.item.value, '*', '.');
    KVL_putCopy(field.item.owner.parameters(), field.item.name, field.item.value);
}

void takePending(const EditField& field)
{
    EditState& state = field.state;
    if (!state.pending)
        return;
    field.item.value[state.cursor] = WIN_editCharByte(field.pendingText(), state.pending->choice);
    state.cursor = std::min(state.cursor + 1, kMaxCursor);
    state.pending.reset();
    state.blink = 0;
    storeValue(field);
    GUI_markDirty(WindowId::MainList);
}

/// Returns whether the cursor appeared or vanished.
bool onTick(const EditField& field)
{
    EditState& state = field.state;
    if (state.pending) {
        if (--state.pending->countdown == 0)
            takePending(field);
        return false;
    }
    state.blink = (state.blink + 1) % (2 * kBlinkTicks);
    if (state.blink % kBlinkTicks != 0)
        return false;
    WIN_editHighlight(field);
    return true;
}

void beginCharacter(const EditField& field, int key)
{
    takePending(field);
    const int count = WIN_editCharCount(WIN_editKeyText(field.state.keyMap, key));
    if (count == 0)
        return;
    field.item.value.insert(field.state.cursor, 1, ' ');
    field.state.pending = {key, 0, kPendingTicks};
    if (count == 1 && !field.has(ItemFlag::kHexadecimal))
        takePending(field);
}

void refuse(Phrase reason)
{
    GUI_showTimedPrompt(kRefusalPromptId, kNoticeSeconds, LOC_phrase(reason));
}

void onTextKey(const EditField& field, Key key)
{
    std::optional<PendingKey>& pending = field.state.pending;
    if (pending && pending->key == keyCode(key)) {
        pending->choice = (pending->choice + 1) % std::max(WIN_editCharCount(field.pendingText()), 1);
        pending->countdown = kPendingTicks;
    } else if (field.item.value.size() >= WIN_fieldLimit(field.item)) {
        refuse(Phrase::MaximumLengthReached);
    } else if (field.item.name == kAuthenticationItem && !isDigitKey(key)) {
        refuse(Phrase::InvalidInformation);
    } else {
        beginCharacter(field, keyCode(key));
    }
    GUI_markDirty(WindowId::MainList);
}

bool onKey(const EditField& field, Key key)
{
    if (key == Key::Up || key == Key::Down)
        takePending(field);
    if (!isDialKey(key) || field.has(ItemFlag::kReadOnly))
        return false;
    onTextKey(field, key);
    return !field.has(ItemFlag::kNoRedrawReport);
}

// The soft keys. Each settles the pending character first, which would otherwise land on some other character once the
// cursor or the value has moved under it. They return whether they take the request.

bool erase(const EditField& field, std::size_t position, std::size_t count)
{
    if (!field.has(ItemFlag::kReadOnly)) {
        field.state.pending.reset();
        field.state.cursor = position;
        field.item.value.erase(position, count);
        storeValue(field);
    }
    return !field.has(ItemFlag::kNoRedrawReport);
}

std::size_t beforeCursor(const EditField& field)
{
    takePending(field);
    return std::max<std::size_t>(field.state.cursor, 1) - 1;
}

bool moveLeft(const EditField& field)
{
    field.state.cursor = beforeCursor(field);
    return true;
}

bool moveRight(const EditField& field)
{
    if (field.state.pending)
        takePending(field);
    else
        field.state.cursor = std::min({field.state.cursor + 1, field.item.value.size(), kMaxCursor});
    return true;
}

template <KeyMap Map>
bool useKeyMap(const EditField& field)
{
    takePending(field);
    field.state.keyMap = Map;
    return true;
}

struct EditEvent {
    std::string_view name;
    bool (*handler)(const EditField& field);
    bool anyCase = false;
};

constexpr EditEvent kEvents[] = {
    {"KEY_DELETE", [](const EditField& field) { return erase(field, beforeCursor(field), 1); }},
    {"KEY_DEL_CUR", [](const EditField& field) { return erase(field, field.state.cursor, 1); }},
    {"KEY_CLEAR", [](const EditField& field) { return erase(field, field.state.cursor, std::string::npos); }},
    {"KEY_LEFT", moveLeft},
    {"KEY_RIGHT", moveRight},
    {"KEY_ALPHA", useKeyMap<KeyMap::Upper>, true},
    {"KEY_NUM", useKeyMap<KeyMap::Numeric>, true},
    {"KEY_ALPHANUM", useKeyMap<KeyMap::Alphanumeric>, true},
};

bool WIN_editDispatcher(KeyValueList* request)
{
    const std::optional<EditField> field = fieldOf(focused);
    if (!field)
        return false;
    const std::string_view name = KVL_text(request, "event");
    const auto* event = std::ranges::find_if(kEvents, [&](const EditEvent& candidate) {
        return candidate.anyCase ? equalsNoCase(candidate.name, name) : candidate.name == name;
    });
    if (event == std::end(kEvents))
        return false;
    const bool taken = event->handler(*field);
    field->state.blink = 0;
    GUI_markDirty(WindowId::MainList);
    return taken;
}

void dropFocus(const ControlInstance& control)
{
    if (focused == &control)
        focused = nullptr;
}

}  // namespace

void WIN_editCommitPending()
{
    if (const std::optional<EditField> field = fieldOf(focused))
        takePending(*field);
}

void WIN_editNoteMaskedEntry()
{
    const std::optional<EditField> field = fieldOf(focused);
    GUI_flags().maskedEntry = field && WIN_editIsSelected(field->control) && field->has(ItemFlag::kMasked) &&
                              !field->has(ItemFlag::kReadOnly);
}

bool WIN_editIsSelected(const ControlInstance& control)
{
    return control.id == WIN_mainList().selected;
}

void WIN_editCreate(ControlInstance& control)
{
    control.state = new EditState;
    GUI_registerDispatcher(WIN_editDispatcher);
    if (const std::optional<EditField> field = fieldOf(&control)) {
        field->state.cursor = field->has(ItemFlag::kStartEmpty) ? 0 : field->item.value.size();
        field->state.keyMap = keyMapFor(field->item.flags);
        storeValue(*field);
    }
}

void WIN_editReset(ControlInstance& control)
{
    dropFocus(control);
}

void WIN_editDraw(ControlInstance& control)
{
    const std::optional<EditField> field = fieldOf(&control);
    if (!field)
        return;
    const bool selected = WIN_editIsSelected(control);
    WIN_editPaint(*field, selected);
    if (!selected)
        return;
    focused = &control;
    if (field->state.blink < kBlinkTicks && !field->state.pending)
        WIN_editHighlight(*field);
}

bool WIN_editEvent(ControlInstance& control, int kind, std::uint32_t data)
{
    const std::optional<EditField> field = fieldOf(&control);
    if (!field || !WIN_editIsSelected(control) || WIN_isSoftKeyMenuOpen())
        return false;
    if (kind == GUI_MSG_KEY_DOWN)
        return onKey(*field, static_cast<Key>(data));
    return kind == GUI_MSG_TENTH_TICK && !field->has(ItemFlag::kNoCursorTicks) && onTick(*field);
}

void WIN_editDestroy(ControlInstance& control)
{
    if (focused == &control)
        GUI_flags().maskedEntry = false;
    dropFocus(control);
    delete &stateOf(control);
}

int WIN_editMeasure(int /*id*/, int /*subId*/)
{
    return kFieldWidth;
}
