// The markup document that the browser carries: the decks of assets/decks/, joined when the program is built.
#pragma once

#include <string_view>

/// The built-in document of this build. It lives as long as the program, and a terminator follows its last byte.
std::string_view ASSET_builtinDocument();
