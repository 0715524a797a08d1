/*
 * Passes each parser event to the handler of its element. The order of the Element enum decides
 * the route: values before ObjectRoot index the table, those from there up to Unknown go to
 * QXX_handleElement, and the remainder is ignored.
 */
#include "gui/markup/elements/handlers.h"

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"
#include "gui/markup/deck_store.h"
#include "gui/markup/parser/parser.h"

#include <iterator>

namespace {

// In the order of Element.
constexpr ElementHandler kCardHandlers[] = {
    BTX_onRoot,        BTX_onBtxml,  BTX_onDeck,  BTX_onCard,     BTX_onStatus, BTX_onTimer,  BTX_onCallTimer,
    BTX_onSlider,      BTX_onTopbar, BTX_onImage, BTX_onIcon,     BTX_onFrame,  BTX_onWrj,    BTX_onTitle,
    BTX_onPrompt,      BTX_onBr,     BTX_onRj,    BTX_onTall,     BTX_onItem,   BTX_onWindow, BTX_onBackground,
    BTX_onKeybindings, BTX_onUpdate, BTX_onFont,  BTX_onDateTime, BTX_onSet};
// Catches a missing or surplus entry, but not two that are swapped; a new element needs its
// handler at the matching position.
static_assert(std::size(kCardHandlers) == static_cast<std::size_t>(Element::ObjectRoot));

}  // namespace

void BTX_callHandler(Element element, ElementEvent event, std::string_view text)
{
    // This bound also keeps the index inside the table.
    if (element < Element::ObjectRoot)
        kCardHandlers[static_cast<std::size_t>(element)](event, text);
    else if (element < Element::Unknown)
        QXX_handleElement(element, event, text);
    else
        BTX_countUnknown(event, text);
}

// Empty handlers fill their places in the table, so the call needs no null check.
void BTX_onBtxml(ElementEvent /*event*/, std::string_view /*text*/) {}
void BTX_onDeck(ElementEvent /*event*/, std::string_view /*text*/) {}
void BTX_onStatus(ElementEvent /*event*/, std::string_view /*text*/) {}
void BTX_onTopbar(ElementEvent /*event*/, std::string_view /*text*/) {}
void BTX_countUnknown(ElementEvent /*event*/, std::string_view /*text*/) {}
