// The cards that the telephone carries, by deck id and card id. Filled once at start-up and only read afterwards.
#pragma once

#include "gui/markup/parser/element.h"

/// Empties the store and files the built-in document.
void BTX_initDeckStore();

/// Files every card of a document. False for no text or a parse error; the cards before the error stay.
bool BTX_parseDeckText(const char* text);

/// Files one card in place of any with the same ids. Only a text outside the built-in document is copied.
void BTX_storeCard(std::string_view deckId, std::string_view cardId, std::string_view text);

/// The text that begins with the card's start tag, or null. It may run on after the card's end tag.
const char* BTX_findCard(std::string_view deckId, std::string_view cardId);

/// The handler of the document, its decks and its cards while they are filed.
void BTX_onRoot(ElementEvent event, std::string_view text);
