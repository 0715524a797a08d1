// Objects that reach the telephone unasked. One that needs the screen waits here until the application shows it.
#pragma once

#include <cstdint>

/// The data word of the XML answer message that stands for the waiting object; no HTTP request has this id.
constexpr std::uint32_t kQxxPushedObjectId = 0;

/// Queues the waiting object for the application; false when none waits.
bool QXX_showPushedObject();

/// Shows or runs the waiting object, and answers its pusher.
void QXX_handlePushedObject();
