// The URIs that act on the telephone itself: soft keys, keys, user data, dialling, ring files and resets.
#pragma once

#include <string_view>

enum class UriResult { NotInternal, Handled, Dialled };

/// Carries out an internal URI. With `answer`, those that have an answer send their text back to call signalling.
UriResult QXX_handleInternalUri(std::string_view uri, bool answer);

/// Presses and releases the key with exactly that name; an unknown name does nothing.
void QXX_keyCodeByName(std::string_view name);
