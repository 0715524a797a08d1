// The state of the one call that the call-signalling stand-in knows, and the cards that show it.
#pragma once

#include "lib5183/call_block.h"

#include <string>

struct Call {
    CallState state = CALL_STATE_IDLE;
    bool incoming = false;
    std::string name, number;  ///< of the other party; while idle, `number` holds the digits typed so far
    std::int64_t sinceMs = 0;  ///< when it entered its state
};

constexpr const char* kLineNumber = "2041";
constexpr const char* kLineLabel = "Robin Vale";

/// The card for a number being typed, or for a call in any state.
std::string SIM_callCard(const Call& call);

/// The card that lists the telephone's lines.
std::string SIM_lineCard();

/// An empty window, which uncovers the idle picture, and the soft keys of the idle screen.
std::string SIM_idleCard(bool registered);
