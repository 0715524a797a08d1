// What the element handlers share while one card is parsed.
#pragma once

#include "gui/markup/elements/text_flow.h"
#include "gui/markup/windows/window.h"

#include <string>

/// The longest picture name or variable value.
constexpr std::size_t kMaxNameLength = 319;

/// What becomes of an item when it ends.
enum class Placement { None, Update, Window, KeyBindings };

struct CardBuildContext {
    TextFlow flow;
    Placement placement = Placement::None;
    WindowId window = WindowId::MainList;  ///< The window being filled.
    bool inBackground = false;             ///< Stays set to the end of the card.
    /// Codes and text from child elements, waiting for the next element that holds text.
    std::string pending;
    /// The card's parameters with what its "set" elements changed; null until there is one.
    KvlPtr variables;
};

/// The context of the card being parsed.
CardBuildContext& BTX_card();

/// Appends to the pending text; a piece that does not fit whole is left out.
void BTX_addPending(std::string_view piece);

/// Moves the pending text, then `text`, to the end of `target`; both are dropped when it would exceed `limit` bytes.
void BTX_takePending(std::string& target, std::string_view text, std::size_t limit);

/// Starts to fill a window for the current application.
void BTX_beginWindow(WindowId window, Placement placement);
