// The handlers of the elements of a card. Each is an ElementHandler; together they turn a card into window state.
#pragma once

#include "gui/markup/parser/element.h"

/// Elements that only group others, and those that the grammar does not know: these ignore every event.
void BTX_onBtxml(ElementEvent event, std::string_view text);
void BTX_onDeck(ElementEvent event, std::string_view text);
void BTX_onStatus(ElementEvent event, std::string_view text);
void BTX_onTopbar(ElementEvent event, std::string_view text);
void BTX_countUnknown(ElementEvent event, std::string_view text);

/// The card itself, with its instruction prompt, its timer, its variables and its two kinds of item group.
void BTX_onCard(ElementEvent event, std::string_view text);
void BTX_onTimer(ElementEvent event, std::string_view text);
void BTX_onSet(ElementEvent event, std::string_view text);
void BTX_onKeybindings(ElementEvent event, std::string_view text);
void BTX_onUpdate(ElementEvent event, std::string_view text);

/// The elements that fill the main list and the background.
void BTX_onWindow(ElementEvent event, std::string_view text);
void BTX_onBackground(ElementEvent event, std::string_view text);
void BTX_onTitle(ElementEvent event, std::string_view text);
void BTX_onPrompt(ElementEvent event, std::string_view text);
void BTX_onFrame(ElementEvent event, std::string_view text);
void BTX_onTall(ElementEvent event, std::string_view text);
void BTX_onImage(ElementEvent event, std::string_view text);

/// A list item, a soft key or a key binding, by where it stands.
void BTX_onItem(ElementEvent event, std::string_view text);

/// The elements that become inline codes in the text around them.
void BTX_onBr(ElementEvent event, std::string_view text);
void BTX_onRj(ElementEvent event, std::string_view text);
void BTX_onWrj(ElementEvent event, std::string_view text);
void BTX_onFont(ElementEvent event, std::string_view text);
void BTX_onIcon(ElementEvent event, std::string_view text);
void BTX_onSlider(ElementEvent event, std::string_view text);
void BTX_onCallTimer(ElementEvent event, std::string_view text);
void BTX_onDateTime(ElementEvent event, std::string_view text);
