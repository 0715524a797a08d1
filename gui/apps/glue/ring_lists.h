// The ring tones on offer, from the two list files that the telephone downloads. RING_loadRingLists is declared in
// gui/app_hooks.h. Any thread may call these functions.
#pragma once

#include "gui/app_hooks.h"
#include "gui/markup/browser_hooks.h"

#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kMaxRings = 50;

/// One ring tone; each name has at most 39 characters.
struct Ring {
    std::string displayName;
    std::string fileName;
};

/// At most kMaxRings rings.
using RingTable = std::vector<Ring>;

/// The ring list, followed by as many distinctive rings as fit.
RingTable RING_ringList();

/// The distinctive rings alone.
RingTable RING_distinctiveRingList();

/// Adds the <Ring> elements of a list file to a table, up to the first malformed one. A ring whose file name holds a
/// '/' is left out.
void RING_parseRingList(RingTable& table, std::string_view text);

/// The name of ring type 0 (the built-in ring) or of an entry counted from 1; empty for any other type.
std::string RING_ringTypeName(int ringType);
