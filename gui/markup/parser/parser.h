// The markup parser: walks a text and calls one handler for each element. It runs on the GUI thread, one parse at a
// time, and allocates nothing.
#pragma once

#include "gui/markup/parser/element.h"
#include "gui/markup/parser/text_decoder.h"

/// Parses a card or an XML service object, with `entities` for its references and raw text off. False on an error;
/// what the handlers did before it stays done.
bool BTX_parseDocument(const char* text, const KeyValueList* entities, TextEncoding encoding = TextEncoding::Utf8);

/// Parses one element that is valid inside `context` and leaves the cursor after it. False on an error.
bool BTX_parseElement(const char*& cursor, Element context);

/// The options of the parse in progress. Handlers switch the two flags around text that must keep its layout.
DecodeOptions& BTX_parseOptions();

/// Switches keep-line-breaks off.
void BTX_resetTextMode();

/// For a handler of TagClosed: the position just after the start tag. The handler may move it forward.
const char*& BTX_contentCursor();

/// Calls an element's handler.
void BTX_callHandler(Element element, ElementEvent event, std::string_view text = "");

/// Hands an attribute to the element's handler; one that the element does not have is ignored.
void BTX_dispatchAttribute(Element element, std::string_view name, std::string_view value);
