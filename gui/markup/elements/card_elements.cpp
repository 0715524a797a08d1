// The card element, and those of its children that draw nothing themselves.
#include "base/text.h"
#include "gui/app_hooks.h"
#include "gui/markup/elements/card_context.h"
#include "gui/markup/elements/handlers.h"
#include "gui/markup/parser/parser.h"
#include "gui/markup/picture_download.h"
#include "gui/markup/windows/key_bindings.h"
#include "gui/markup/windows/prompt_stack.h"
#include "lib5183/phrases.h"

namespace {

constexpr std::size_t kMaxPendingText = 319;
constexpr std::size_t kMaxInstructionIconName = 31;
constexpr std::size_t kMaxVariableName = 63;

CardBuildContext card;
// An icon applies to the instructions that come after it in the same card.
std::string instructionIcon;  ///< An inline code, or empty.

// Collected from the events of one "set" element and stored when that element ends.
struct {
    std::string name;
    std::string value;
} variable;

/// Reads "frames,delay,name".
void setInstructionIcon(std::string_view definition)
{
    // "4,250,phone" gives 4 frames, a delay of 250 and the name "phone".
    const int frames = leadingNumber(takeUntil(definition, ","));
    const int delay = leadingNumber(takeUntil(definition, ","));
    const std::string_view name = textHead(trimmed(definition), kMaxInstructionIconName);
    if (!name.empty())
        instructionIcon = INL_icon(IMG_requestUrlImage(name), frames, delay).text();
}

void setInstruction(std::string_view english)
{
    char phrase[GUI_PHRASE_SIZE];
    copyText(phrase, english);
    GUI_setInstructionText(0, instructionIcon + GUI_lookupPhrase(phrase, phrase));
}

/// The idle screen refreshes the status line under other applications, and must leave their instruction alone.
bool isCardOfCoveredApp()
{
    // A card whose href leads to no application counts as not covered, so its start clears the
    // instruction.
    const AppRef app = GUI_findApp(KVL_text(BTX_parseOptions().entities, "href"));
    return app && app != GUI_currentApp();
}

void storeVariable(KeyValueList* list)
{
    // Setting an empty value removes the variable instead of storing an empty one.
    if (variable.value.empty())
        KVL_remove(list, variable.name.c_str());
    else
        KVL_putCopy(list, variable.name, variable.value);
}

/// The list that the rest of the card takes its references from. It is a copy: the caller's list is only lent.
KeyValueList* cardVariables()
{
    // The copy is made at the card's first "set" element. It has to be filled from the caller's
    // entities before they are pointed at it; later calls return the same list.
    if (!card.variables) {
        card.variables.reset(KVL_createStringList());
        KVL_putAll(card.variables.get(), BTX_parseOptions().entities);
        BTX_parseOptions().entities = card.variables.get();
    }
    return card.variables.get();
}

void setVariable()
{
    if (variable.name.empty())
        return;
    // The card's own list serves the references in the rest of this card, and the application's
    // parameters receive the same change. The hook runs last, when both are up to date.
    storeVariable(cardVariables());
    storeVariable(GUI_currentApp().parameters());
    SET_onSetVariable(variable.name, variable.value);
}

void dropPassingKeyBindings()
{
    for (std::optional<KeyBinding>& binding : WIN_keyBindings()) {
        if (binding && !(binding->flags & ItemFlag::kSticky))
            binding.reset();
    }
}

}  // namespace

CardBuildContext& BTX_card()
{
    return card;
}

void BTX_addPending(std::string_view piece)
{
    // With 310 bytes waiting, a piece of 12 would make 322 and is left out, while a later piece of
    // 9 still fits.
    if (card.pending.size() + piece.size() <= kMaxPendingText)
        card.pending += piece;
}

void BTX_takePending(std::string& target, std::string_view text, std::size_t limit)
{
    if (target.size() + card.pending.size() + text.size() <= limit)
        target.append(card.pending).append(text);
    // Cleared even when nothing was appended, so that the text cannot turn up in a later element.
    // With a limit of 100, a target of 80 bytes, 15 pending and 10 of text make 105, and the
    // target stays as it was.
    card.pending.clear();
}

void BTX_beginWindow(WindowId window, Placement placement)
{
    WIN_claimWindow(window, GUI_currentApp());
    card.window = window;
    card.placement = placement;
}

void BTX_onCard(ElementEvent event, std::string_view text)
{
    switch (event) {
    case ElementEvent::Start:
        card = {};
        instructionIcon.clear();
        // The instruction is emptied at the start so that a card without one does not show its
        // predecessor's.
        if (!isCardOfCoveredApp())
            GUI_setInstructionText(0, {});
        break;
    case ElementEvent::InsIcon: setInstructionIcon(text); break;
    case ElementEvent::Instruction: setInstruction(text); break;
    case ElementEvent::End:
        // The entities point into the list that resetting the card frees, so they have to be
        // dropped first.
        if (card.variables)
            BTX_parseOptions().entities = nullptr;
        card = {};
        break;
    default: break;
    }
}

void BTX_onTimer(ElementEvent event, std::string_view text)
{
    CardTimer& timer = WIN_cardTimer();
    switch (event) {
    // Starting over clears the seconds and the href of the previous timer, and ties the new one to
    // the current application.
    case ElementEvent::Start: timer = {0, {}, GUI_currentApp()}; break;
    case ElementEvent::Value: timer.seconds = static_cast<std::uint16_t>(leadingNumber(text)); break;
    case ElementEvent::Href: timer.href = text; break;
    default: break;
    }
}

void BTX_onSet(ElementEvent event, std::string_view text)
{
    switch (event) {
    // Both fields are emptied, so an element without a value removes the variable, and one without
    // a name does nothing.
    case ElementEvent::Start: variable = {}; break;
    case ElementEvent::Name: variable.name = textHead(text, kMaxVariableName); break;
    case ElementEvent::Value: variable.value = textHead(text, kMaxNameLength); break;
    case ElementEvent::End: setVariable(); break;
    default: break;
    }
}

void BTX_onKeybindings(ElementEvent event, std::string_view /*text*/)
{
    if (event == ElementEvent::Start) {
        BTX_beginWindow(WindowId::SoftKeys, Placement::KeyBindings);
        // Sticky bindings outlive the group that set them; the others make way for the new group.
        dropPassingKeyBindings();
    } else if (event == ElementEvent::End) {
        card.placement = Placement::None;
    }
}

void BTX_onUpdate(ElementEvent event, std::string_view /*text*/)
{
    if (event == ElementEvent::Start) {
        // Unlike BTX_beginWindow, this does not claim the window for the current application.
        card.window = WindowId::MainList;
        card.placement = Placement::Update;
    } else if (event == ElementEvent::End) {
        card.placement = Placement::None;
    }
}
