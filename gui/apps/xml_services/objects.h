// The XML service objects: menus, directories, texts, images and forms. Their element handlers fill the browser's
// windows directly.
#pragma once

#include <string_view>

constexpr std::string_view kQxxObjectTag = "<NorvoIPPhone";

/// Parses an object into the windows. False when it is malformed or of no known kind.
bool QXX_parseObject(const char* document);

/// Shows a plain text as a text object would.
void QXX_showTextObject(std::string_view text);

/// Empties the list, the soft keys and the prompt window, and drops the application's key bindings.
void QXX_resetScreen();

/// Marks the main list for a new object.
void QXX_resetListState();
