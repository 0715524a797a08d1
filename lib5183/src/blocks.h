// The two large shared blocks, held for a scope.
#pragma once

#include "lib5183/call_block.h"
#include "lib5183/gui_block.h"
#include "lib5183/src/held_block.h"

static_assert(sizeof(GGuiVar) == GGUIVAR_SIZE && sizeof(GTMLXVar) == GTMLXVAR_SIZE);

inline HeldBlock<GGuiVar> holdGuiBlock()
{
    return HeldBlock<GGuiVar>(kGuiBlock);
}

inline HeldBlock<GTMLXVar> holdCallBlock()
{
    return HeldBlock<GTMLXVar>(kCallBlock);
}
